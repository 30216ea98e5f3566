#pragma once
// Fits a source font into the adapter's 256 cells of 8x16 in a code page.
#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/converted_font.h"

namespace glyphset_font {

// Glyphs sit at the left of their cell; shorter ones are placed by `place`.
// A font that knows its characters is reordered into `code_page`; one that
// does not keeps glyph i at code i.
ConvertedFont lay_out_font(const SourceFont &font, const CodePageTable &code_page, Place place);

} // namespace glyphset_font
