#include "glyphset_font/chart.h"

namespace glyphset_font {
namespace {

constexpr Rgb ink{0, 0, 0}, paper{255, 255, 255}, grid{200, 200, 200}, label{64, 64, 160};

// Labels are drawn in a small font of their own, so that they read the
// same whatever font the chart shows: 3 x 5 pixels, one row a number,
// bit 2 leftmost.
constexpr std::uint8_t hex_digits[16][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                            {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                            {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
                                            {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4}};

constexpr int margin = 8; // font pixels left of and above the grid, for labels
constexpr int gap = 1;    // font pixels of grid line between cells

int pitch_x(const ChartLayout &l)
{
    return l.bare ? cell_width : cell_width + gap;
}
int pitch_y(const ChartLayout &l)
{
    return l.bare ? cell_height : cell_height + gap;
}
int offset(const ChartLayout &l)
{
    return l.bare ? 0 : margin + gap;
}

void draw_digit(RgbImage &image, int digit, int x, int y, int scale)
{
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (((hex_digits[digit][row] >> (2 - col)) & 1) != 0)
                image.fill(x + col * scale, y + row * scale, scale, scale, label);
}

} // namespace

Point cell_origin(int code, ChartLayout layout)
{
    const int s = layout.scale;
    return {(offset(layout) + (code % 16) * pitch_x(layout)) * s, (offset(layout) + (code / 16) * pitch_y(layout)) * s};
}

RgbImage draw_chart(const std::array<std::uint8_t, font_size> &cells, ChartLayout layout)
{
    const int s = layout.scale;
    const int width = layout.bare ? 128 * s : (offset(layout) + 16 * pitch_x(layout)) * s;
    const int height = layout.bare ? 256 * s : (offset(layout) + 16 * pitch_y(layout)) * s;
    RgbImage image(width, height, layout.bare ? paper : grid);
    if (!layout.bare) {
        image.fill(0, 0, width, margin * s, paper);
        image.fill(0, 0, margin * s, height, paper);
        for (int i = 0; i < 16; ++i) {
            const Point column = cell_origin(i, layout), row = cell_origin(i * 16, layout);
            draw_digit(image, i, column.x + 2 * s, 2 * s, s); // column: the low digit
            draw_digit(image, i, 3 * s, row.y + 5 * s, s);    // row: the high digit
        }
    }
    for (int code = 0; code < glyph_count; ++code) {
        const Point origin = cell_origin(code, layout);
        for (int y = 0; y < cell_height; ++y) {
            const std::uint8_t line = cells[code * cell_height + y];
            for (int x = 0; x < cell_width; ++x)
                image.fill(origin.x + x * s, origin.y + y * s, s, s, ((line >> (7 - x)) & 1) != 0 ? ink : paper);
        }
    }
    return image;
}

} // namespace glyphset_font
