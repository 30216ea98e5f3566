#include "glyphset_font/core/cell_place.h"

#include <algorithm>

namespace glyphset_font {
namespace {

// The VGA's own 8x16 font has 12 lines above the baseline; a font that
// gives its ascent is lined up with that.
constexpr int vga_ascent = 12;

} // namespace

int top_line(const SourceFont &font, Place place)
{
    const int spare = cell_height - font.height;
    switch (place) {
    case Place::Top:
        return 0;
    case Place::Centre:
        return spare / 2;
    case Place::Default:
        break;
    }
    if (font.ascent)
        return std::clamp(vga_ascent - *font.ascent, 0, spare);
    return spare / 2;
}

} // namespace glyphset_font
