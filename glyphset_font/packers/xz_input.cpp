#include "glyphset_font/packers/xz_input.h"

#include <lzma.h>
#include <string>

#include "glyphset_font/packers/packed_input.h"

namespace glyphset_font {
namespace {

// xz -9 asks for a 64 MiB dictionary: twice that leaves room for any real
// file, and a header that asks for more is refused before it is allocated.
constexpr std::uint64_t decoder_memory = std::uint64_t(128) << 20;

class Decoder {
public:
    Decoder() : status_(lzma_stream_decoder(&stream_, decoder_memory, LZMA_CONCATENATED)) {}
    ~Decoder() { lzma_end(&stream_); }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    bool ok() const { return status_ == LZMA_OK; }
    lzma_stream &stream() { return stream_; }

private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
    lzma_ret status_;
};

std::string damage(lzma_ret status)
{
    switch (status) {
    case LZMA_FORMAT_ERROR:
        return "xz data is damaged: not an xz stream";
    case LZMA_OPTIONS_ERROR:
        return "xz data uses options this liblzma does not know";
    case LZMA_MEMLIMIT_ERROR:
    case LZMA_MEM_ERROR:
        return "xz data asks for more memory to unpack than any font needs";
    default:
        return "xz data is damaged (its check or its structure is wrong)";
    }
}

} // namespace

Result<std::vector<std::uint8_t>> unxz(std::span<const std::uint8_t> bytes)
{
    Decoder decoder;
    if (!decoder.ok())
        return FontError::bad("liblzma cannot start");
    lzma_stream &z = decoder.stream();
    z.next_in = bytes.data();
    z.avail_in = bytes.size();
    return unpack_in_pieces(bytes.size(), "xz", [&z](std::span<std::uint8_t> room, std::size_t &filled) {
        z.next_out = room.data();
        z.avail_out = room.size();
        const lzma_ret status = lzma_code(&z, LZMA_FINISH); // all the input is there
        filled = room.size() - z.avail_out;
        if (status == LZMA_STREAM_END)
            return Result<bool>(true);
        if (status == LZMA_OK)
            return Result<bool>(false);
        if (status == LZMA_BUF_ERROR)
            return Result<bool>(FontError::bad("xz data is truncated"));
        return Result<bool>(FontError::bad(damage(status)));
    });
}

} // namespace glyphset_font
