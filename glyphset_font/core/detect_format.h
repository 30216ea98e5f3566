#pragma once
// Recognises a font file by its content, never by its name.
#include <cstdint>
#include <span>

namespace glyphset_font {

enum class FontFormat { Psf1, Psf2, UnifontHex, Raw, Bdf, Pcf, WindowsFont, Gzip, Unknown };

FontFormat detect_format(std::span<const std::uint8_t> bytes);

// True for the formats that only the host tool reads (through zlib and FreeType).
bool needs_host_tool(FontFormat format);

} // namespace glyphset_font
