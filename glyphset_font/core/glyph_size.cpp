#include "glyphset_font/core/glyph_size.h"

#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

std::optional<FontError> refuse_oversize(int width, int height)
{
    if (width <= cell_width && height <= cell_height)
        return std::nullopt;
    if (width <= 0) // a font that does not say how wide its glyphs are
        return FontError::bad("glyphs are " + std::to_string(height) + " lines high, more than the 16 of the cell");
    return FontError::bad("glyphs are " + std::to_string(width) + "x" + std::to_string(height) +
                          " pixels, larger than the 8x16 cell");
}

} // namespace glyphset_font
