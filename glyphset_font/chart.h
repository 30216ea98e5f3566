#pragma once
// A picture of a font: its 256 glyphs as a 16 x 16 grid, code c at column
// c mod 16 and row c div 16.
#include <array>
#include <cstdint>

#include "glyphset_font/core/source_font.h"
#include "glyphset_font/png_file.h"

namespace glyphset_font {

struct ChartLayout {
    int scale = 1;     // each font pixel becomes scale x scale picture pixels
    bool bare = false; // only the glyphs: 128 x 256 times scale, no gaps or labels
};

RgbImage draw_chart(const std::array<std::uint8_t, font_size> &cells, ChartLayout layout);

// Where the top-left pixel of code `code`'s cell is in the picture.
struct Point {
    int x = 0, y = 0;
};
Point cell_origin(int code, ChartLayout layout);

} // namespace glyphset_font
