// bzip2 around any other format; the host unpacks it through libbz2 and
// reads what is inside.
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

// "BZh", the block size 1-9, then the first block's magic number (the
// digits of pi) or, for an empty stream, the end-of-stream one (of sqrt pi).
bool is_bzip2(std::span<const std::uint8_t> bytes)
{
    if (!starts_with(bytes, "BZh") || bytes.size() < 10 || bytes[3] < '1' || bytes[3] > '9')
        return false;
    const auto rest = bytes.subspan(4);
    return starts_with(rest, "\x31\x41\x59\x26\x53\x59") || starts_with(rest, "\x17\x72\x45\x38\x50\x90");
}

} // namespace

const FormatEntry bzip2_format = {.format = FontFormat::Bzip2, .name = "bzip2", .signature = is_bzip2};

} // namespace glyphset_font
