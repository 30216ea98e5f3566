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

std::optional<FontError> refuse_mostly_wide(const ConvertedFont &font)
{
    const std::size_t wide = font.wide_codes.size(), needed = wide + std::size_t(font.drawn_count);
    if (wide * 2 <= needed)
        return std::nullopt;
    return FontError::bad(std::to_string(wide) + " of the " + std::to_string(needed) +
                          " glyphs the code page needs are wider than the 8 pixels of the cell (up to " +
                          std::to_string(font.widest) + "): a font for a wider cell");
}

} // namespace glyphset_font
