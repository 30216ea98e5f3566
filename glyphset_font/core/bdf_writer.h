#pragma once
// Writes a BDF of 256 glyphs of 8x16 that bdftopcf takes and FreeType
// reads: each glyph encoded by its Unicode character (ISO10646-1), the
// code page named in the property _GLYPHSET_CODE_PAGE. A code without a
// character, or whose character an earlier code shows, is an unencoded
// glyph, ENCODING -1 with its code after it, which the tool's own reader
// puts back at that code.
#include "glyphset_font/core/font_format.h"

namespace glyphset_font {

// The property that names the code page of a BDF's codes.
inline constexpr const char *bdf_code_page_property = "_GLYPHSET_CODE_PAGE";

Result<WrittenFont> write_bdf(const FontToWrite &font);

} // namespace glyphset_font
