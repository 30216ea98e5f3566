// Windows bitmap fonts: FON files (NE or PE executables that hold FNT
// resources) and bare FNT resources; the host reads both through FreeType.
#include <string_view>

#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/signature.h"

namespace glyphset_font {

const FormatEntry fon_format = {FontFormat::WindowsFont, "Windows FON",
                                [](std::span<const std::uint8_t> b) { return starts_with(b, "MZ"); }, nullptr, nullptr};

// A bare FNT starts with its version word, 2.00 or 3.00, little-endian.
const FormatEntry fnt_format = {FontFormat::WindowsFont, "Windows FNT",
                                [](std::span<const std::uint8_t> b) {
                                    return starts_with(b, std::string_view("\x00\x02", 2)) ||
                                           starts_with(b, std::string_view("\x00\x03", 2));
                                },
                                nullptr, nullptr};

} // namespace glyphset_font
