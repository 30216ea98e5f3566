#include "fonttool/core/raw_font.h"

#include <string>

namespace fontconv {

Result<SourceFont> read_raw_font(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() % glyph_count != 0 || bytes.empty() || bytes.size() / glyph_count > cell_height)
        return FontError::bad("a raw font of " + std::to_string(bytes.size()) +
                              " bytes is not 256 glyphs of 8 to 16 lines");
    SourceFont font;
    font.height = int(bytes.size() / glyph_count);
    font.glyphs.resize(glyph_count);
    for (std::size_t g = 0; g < glyph_count; ++g) {
        font.glyphs[g].width = cell_width;
        font.glyphs[g].rows.assign(bytes.begin() + g * font.height, bytes.begin() + (g + 1) * font.height);
    }
    return font;
}

} // namespace fontconv
