#pragma once
// The one rule about size: glyphs must fit an 8x16 cell. A font with larger
// glyphs is refused rather than cropped.
#include <optional>

#include "glyphset_font/core/converted_font.h"
#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// A width of 0 or less stands for one the font does not give.
std::optional<FontError> refuse_oversize(int width, int height);

// A font of mixed widths is converted with its wide glyphs left blank and
// named, unless they are most of what the code page needs: more than half
// of the codes (but 00h and the spaces) that the font has a glyph for.
std::optional<FontError> refuse_mostly_wide(const ConvertedFont &font);

} // namespace glyphset_font
