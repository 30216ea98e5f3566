#pragma once
// Writes a Unifont hex file: one line a character, keyed by Unicode. A
// code without a character, or whose character an earlier code shows,
// cannot be kept apart: where its glyph would not come back, a warning
// names it.
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

Result<WrittenFont> write_unifont_hex(const FontToWrite &font);

} // namespace glyphset_font
