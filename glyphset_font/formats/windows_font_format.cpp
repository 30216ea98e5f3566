// Windows bitmap fonts: FON files (NE or PE executables that hold FNT
// resources) and bare FNT resources; the host reads both through FreeType.
#include <string_view>

#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/little_endian.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {

const FormatEntry fon_format = {
    .format = FontFormat::WindowsFont,
    .name = "Windows FON",
    .signature = [](std::span<const std::uint8_t> b) { return starts_with(b, "MZ"); },
};

// A bare FNT starts with its version word, 2.00 or 3.00, little-endian,
// and the file's size as a double word; its header alone is 118 bytes. Two
// bytes alone would take one raw font in 128 for a Windows font.
namespace {

bool is_fnt(std::span<const std::uint8_t> b)
{
    constexpr std::size_t header_size = 118;
    if (b.size() < header_size || b[0] != 0 || (b[1] != 2 && b[1] != 3))
        return false;
    const std::uint32_t size = le32(b, 2);
    return size >= header_size && size <= b.size();
}

} // namespace

const FormatEntry fnt_format = {.format = FontFormat::WindowsFont, .name = "Windows FNT", .signature = is_fnt};

} // namespace glyphset_font
