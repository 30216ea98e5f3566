#pragma once
// Writes a CPI of the FONT kind, as MS-DOS's DISPLAY.SYS and DOSBox's KEYB
// read it: one code page, with its 8x16 font and, when given, an 8x14 font
// (the EGA cut) and an 8x8 font. A note says which sizes it lacks.
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

Result<WrittenFont> write_cpi(const FontToWrite &font);

} // namespace glyphset_font
