#pragma once
// The one rule about size: glyphs must fit an 8x16 cell. A font with larger
// glyphs is refused rather than cropped.
#include <optional>

#include "fonttool/core/font_error.h"

namespace fontconv {

std::optional<FontError> refuse_oversize(int width, int height);

} // namespace fontconv
