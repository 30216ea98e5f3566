#include "glyphset_font/gzip_input.h"

#include <algorithm>
#include <string>
#include <zlib.h>

#include "glyphset_font/input_limit.h"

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
    std::vector<std::uint8_t> out;
    int status = Z_OK;
    // Room for a font packed 4 to 1 at first, then twice as much each time.
    std::size_t piece = std::max<std::size_t>(4096, bytes.size() * 4);
    while (status != Z_STREAM_END) {
        if (out.size() >= largest_font_input)
            return FontError::bad("gzip content is larger than any font");
        const std::size_t had = out.size();
        piece = std::min(piece, largest_font_input);
        out.resize(had + piece);
        z.next_out = out.data() + had;
        z.avail_out = uInt(piece);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(had + piece - z.avail_out);
        piece *= 2;
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            return FontError::bad("gzip data is truncated");
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return FontError::bad(std::string("gzip data is damaged: ") + (z.msg != nullptr ? z.msg : "zlib error"));
    }
    return out;
}

} // namespace glyphset_font
