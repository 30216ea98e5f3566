#include "glyphset_font/core/detect_format.h"

#include <algorithm>
#include <string_view>

namespace glyphset_font {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                      [](char m, auto b) { return static_cast<std::uint8_t>(m) == b; });
}

bool is_hex_digit(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A Unifont hex file starts with a line "CODE:DATA", CODE of 4 to 6 hex digits.
bool looks_like_hex(std::span<const std::uint8_t> bytes)
{
    std::size_t digits = 0;
    while (digits < bytes.size() && is_hex_digit(bytes[digits]))
        ++digits;
    return digits >= 4 && digits <= 6 && digits < bytes.size() && bytes[digits] == ':';
}

} // namespace

FontFormat detect_format(std::span<const std::uint8_t> bytes)
{
    if (starts_with(bytes, "\x1f\x8b"))
        return FontFormat::Gzip;
    if (starts_with(bytes, "\x36\x04"))
        return FontFormat::Psf1;
    if (starts_with(bytes, "\x72\xb5\x4a\x86"))
        return FontFormat::Psf2;
    if (starts_with(bytes, "STARTFONT"))
        return FontFormat::Bdf;
    if (starts_with(bytes, "\x01"
                           "fcp"))
        return FontFormat::Pcf;
    if (looks_like_hex(bytes))
        return FontFormat::UnifontHex;
    if (bytes.size() == 2048 || bytes.size() == 3584 || bytes.size() == 4096)
        return FontFormat::Raw;
    // An NE or PE executable holding FNT resources, or a bare FNT resource
    // (version 2.00 or 3.00, little-endian).
    if (starts_with(bytes, "MZ") || starts_with(bytes, std::string_view("\x00\x02", 2)) ||
        starts_with(bytes, std::string_view("\x00\x03", 2)))
        return FontFormat::WindowsFont;
    return FontFormat::Unknown;
}

bool needs_host_tool(FontFormat format)
{
    return format == FontFormat::Bdf || format == FontFormat::Pcf || format == FontFormat::WindowsFont ||
           format == FontFormat::Gzip;
}

} // namespace glyphset_font
