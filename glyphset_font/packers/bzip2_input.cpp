#include "glyphset_font/packers/bzip2_input.h"

#include <bzlib.h>
#include <limits>
#include <string_view>

#include "glyphset_font/packers/packed_input.h"

namespace glyphset_font {
namespace {

class Decompressor {
public:
    Decompressor() : ok_(BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK) {}
    ~Decompressor()
    {
        if (ok_)
            BZ2_bzDecompressEnd(&stream_);
    }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    bool ok() const { return ok_; }
    bz_stream &stream() { return stream_; }

    // The next stream of a file of several (parallel bzip2 tools write
    // one per piece): a fresh state, the input where the last one ended.
    bool restart()
    {
        const bz_stream at = stream_;
        BZ2_bzDecompressEnd(&stream_);
        stream_ = bz_stream{};
        ok_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
        stream_.next_in = at.next_in;
        stream_.avail_in = at.avail_in;
        stream_.next_out = at.next_out;
        stream_.avail_out = at.avail_out;
        return ok_;
    }

private:
    bz_stream stream_{};
    bool ok_;
};

} // namespace

Result<std::vector<std::uint8_t>> bunzip2(std::span<const std::uint8_t> bytes)
{
    // libbz2 counts in unsigned int; a font file is far below that.
    if (bytes.size() > std::numeric_limits<unsigned int>::max())
        return FontError::bad("bzip2 data is larger than any font");
    Decompressor decompressor;
    if (!decompressor.ok())
        return FontError::bad("libbz2 cannot start");
    bz_stream &z = decompressor.stream();
    // libbz2 takes char *, and does not write through next_in.
    z.next_in = const_cast<char *>(reinterpret_cast<const char *>(bytes.data()));
    z.avail_in = static_cast<unsigned int>(bytes.size());
    return unpack_in_pieces(bytes.size(), "bzip2", [&](std::span<std::uint8_t> room, std::size_t &filled) {
        z.next_out = reinterpret_cast<char *>(room.data());
        z.avail_out = static_cast<unsigned int>(room.size());
        int status = BZ_OK;
        while (z.avail_out > 0 && status == BZ_OK) {
            status = BZ2_bzDecompress(&z);
            // Another stream follows: go on with it; anything else after
            // the last one is ignored, as bzip2 itself does.
            if (status == BZ_STREAM_END && z.avail_in >= 4 && std::string_view(z.next_in, 3) == "BZh")
                status = decompressor.restart() ? BZ_OK : BZ_MEM_ERROR;
            if (status == BZ_OK && z.avail_in == 0)
                break;
        }
        filled = room.size() - z.avail_out;
        if (status == BZ_STREAM_END)
            return Result<bool>(true);
        if (status != BZ_OK)
            return Result<bool>(
                FontError::bad(status == BZ_MEM_ERROR ? "libbz2 has no memory to unpack it" : "bzip2 data is damaged"));
        if (z.avail_in == 0 && z.avail_out > 0)
            return Result<bool>(FontError::bad("bzip2 data is truncated"));
        return Result<bool>(false);
    });
}

} // namespace glyphset_font
