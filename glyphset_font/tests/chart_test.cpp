// The chart, drawn by the tool from a bundled font and read back through
// libpng, against the font file's own bytes.
#include <gtest/gtest.h>

#include "glyphset_font/png_file.h"
#include "glyphset_font/tests/run_tool.h"

namespace {

using fonttest::file_bytes;
using fonttest::run_tool;
using fonttest::TempFolder;
using glyphset_font::read_png;
using glyphset_font::Rgb;
using glyphset_font::RgbImage;

constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, grid{200, 200, 200};
const std::string vga437 = GLYPHSET_FONTS_DIR "/VGA437.FNT";

// Each font pixel of code `code` drawn as a `scale` square at (x0, y0).
void expect_glyph(const RgbImage &image, const std::vector<std::uint8_t> &font, int code, int x0, int y0, int scale)
{
    for (int line = 0; line < 16; ++line)
        for (int bit = 0; bit < 8; ++bit) {
            const Rgb want = ((font[code * 16 + line] >> (7 - bit)) & 1) != 0 ? black : white;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    ASSERT_EQ(image.at(x0 + bit * scale + dx, y0 + line * scale + dy), want)
                        << "code " << code << " line " << line << " bit " << bit;
        }
}

TEST(Chart, BareGridIsTheGlyphsWithoutGaps)
{
    const auto font = file_bytes(vga437);
    const int codes[] = {0x00, 0x01, 0x41, 0xB1, 0xC9, 0xDB, 0xFF};
    for (int scale : {1, 3}) {
        TempFolder tmp;
        const auto png = tmp / "chart.png";
        ASSERT_EQ(run_tool({"chart", vga437, png.string(), "--bare", "--scale", std::to_string(scale)}).status, 0);
        const RgbImage image = read_png(png);
        ASSERT_EQ(image.width(), 128 * scale);
        ASSERT_EQ(image.height(), 256 * scale);
        for (int code : codes)
            expect_glyph(image, font, code, (code % 16) * 8 * scale, (code / 16) * 16 * scale, scale);
    }
}

TEST(Chart, LabelledGridHasLinesBetweenCells)
{
    const auto font = file_bytes(vga437);
    TempFolder tmp;
    const auto png = tmp / "chart.png";
    ASSERT_EQ(run_tool({"chart", vga437, png.string(), "--scale", "2"}).status, 0);
    const RgbImage image = read_png(png);
    // 8 units of labels, then cells of 8x16 with a line of 1 unit around each.
    const int scale = 2, pitch_x = 9 * scale, pitch_y = 17 * scale, first = 9 * scale;
    ASSERT_EQ(image.width(), first + 16 * pitch_x);
    ASSERT_EQ(image.height(), first + 16 * pitch_y);
    for (int code : {0x00, 0x41, 0x7F, 0xC9, 0xFF}) {
        const int x0 = first + (code % 16) * pitch_x, y0 = first + (code / 16) * pitch_y;
        expect_glyph(image, font, code, x0, y0, scale);
        EXPECT_EQ(image.at(x0 - 1, y0 + 5), grid) << "left of code " << code;
        EXPECT_EQ(image.at(x0 + 8 * scale, y0 + 5), grid) << "right of code " << code;
        EXPECT_EQ(image.at(x0 + 3, y0 + 16 * scale), grid) << "below code " << code;
    }
    // The labels are ink of their own colour in the margins: column 0's "0"
    // has its top-left pixel at 2 units in from its column, 2 units down.
    const Rgb label = image.at(first + 2 * scale, 2 * scale);
    EXPECT_NE(label, white);
    EXPECT_NE(label, black);
    EXPECT_EQ(image.at(first + 3 * scale, 3 * scale), white); // the hole of the 0
}

} // namespace
