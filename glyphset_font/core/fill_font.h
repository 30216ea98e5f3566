#pragma once
// One font completed from others, in priority order (convert --fill-from),
// as a console font is built from several sources.
#include "glyphset_font/core/converted_font.h"

namespace glyphset_font {

// Takes into `font` the codes it lacks from `from`, laid out in the same
// code page: a code with no glyph, or with one too wide for the cell. A
// code drawn by a stand-in (another character's glyph, through the font's
// own table) has a glyph, and keeps it. For an EGA cut `font` is already
// cut, and each glyph taken is moved into lines 0-13 by `from`'s own
// placement; one whose ink needs more lines is not taken.
void fill_font(ConvertedFont &font, const ConvertedFont &from, Cut cut);

} // namespace glyphset_font
