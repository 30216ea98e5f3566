#pragma once
// BDF and PCF X11 bitmap fonts and Windows FON/FNT bitmap fonts, read
// through FreeType.
#include <cstdint>
#include <span>

#include "glyphset_font/core/font_format.h"

namespace glyphset_font {

// Reads the glyphs of the characters in `code_page`, or, for a font that
// does not say which character each glyph is, the glyphs of codes 0-255.
Result<SourceFont> read_freetype_font(std::span<const std::uint8_t> bytes, const ReadRequest &request);

} // namespace glyphset_font
