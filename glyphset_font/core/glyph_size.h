#pragma once
// The one rule about size: glyphs must fit an 8x16 cell. A font with larger
// glyphs is refused rather than cropped.
#include <optional>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// A width of 0 or less stands for one the font does not give.
std::optional<FontError> refuse_oversize(int width, int height);

} // namespace glyphset_font
