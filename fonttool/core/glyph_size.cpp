#include "fonttool/core/glyph_size.h"

#include "fonttool/core/source_font.h"

namespace fontconv {

std::optional<FontError> refuse_oversize(int width, int height)
{
    if (width <= cell_width && height <= cell_height)
        return std::nullopt;
    return FontError::bad("glyphs are " + std::to_string(width) + "x" + std::to_string(height) +
                          " pixels, larger than the 8x16 cell");
}

} // namespace fontconv
