#pragma once
// Where a glyph shorter than the cell goes: the one rule that the VGA's
// layout (lay_out_font) and the EGA's cut (ega_cut) both start from.
#include "glyphset_font/core/converted_font.h"

namespace glyphset_font {

// The line of the 16-line cell where a glyph's top line goes.
int top_line(const SourceFont &font, Place place);

} // namespace glyphset_font
