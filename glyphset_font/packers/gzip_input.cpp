#include "glyphset_font/packers/gzip_input.h"

#include <string>
#include <zlib.h>

#include "glyphset_font/packers/packed_input.h"

namespace glyphset_font {
namespace {

class Inflater {
public:
    Inflater() : ok_(inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK) {} // 16: a gzip wrapper
    ~Inflater()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    bool ok() const { return ok_; }
    z_stream &stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_;
};

} // namespace

Result<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes)
{
    Inflater inflater;
    if (!inflater.ok())
        return FontError::bad("zlib cannot start");
    z_stream &z = inflater.stream();
    z.next_in = const_cast<Bytef *>(bytes.data());
    z.avail_in = uInt(bytes.size());
    return unpack_in_pieces(bytes.size(), "gzip", [&z](std::span<std::uint8_t> room, std::size_t &filled) {
        z.next_out = room.data();
        z.avail_out = uInt(room.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        filled = room.size() - z.avail_out;
        if (status == Z_STREAM_END)
            return Result<bool>(true);
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            return Result<bool>(FontError::bad("gzip data is truncated"));
        if (status != Z_OK && status != Z_BUF_ERROR)
            return Result<bool>(
                FontError::bad(std::string("gzip data is damaged: ") + (z.msg != nullptr ? z.msg : "zlib error")));
        return Result<bool>(false);
    });
}

} // namespace glyphset_font
