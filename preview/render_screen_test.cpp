#include "preview/render_screen.h"
#include "preview/screen_dump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using glyphset_font::Rgb;

constexpr Rgb white{0xFF, 0xFF, 0xFF}, blue{0x00, 0x00, 0xAA};

// A VGA in mode 3 as its BIOS leaves it: 9-dot cells of 16 lines, line
// graphics and blinking on, the usual palette; the DAC holds only the
// colours that the tests use.
ScreenDump vga_mode3()
{
    ScreenDump d;
    d.adapter = Adapter::vga;
    d.vga = {0x00, 0x0C, 0x00, 0x4F, 0x00, 0xFF};
    const uint8_t palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    std::copy(std::begin(palette), std::end(palette), d.palette.begin());
    auto dac = [&d](size_t index, uint8_t r, uint8_t g, uint8_t b) {
        d.dac[3 * index] = r;
        d.dac[3 * index + 1] = g;
        d.dac[3 * index + 2] = b;
    };
    dac(0x01, 0, 0, 42);   // blue
    dac(0x39, 21, 21, 63); // light blue
    dac(0x3F, 63, 63, 63); // white
    for (size_t cell = 0; cell < d.text.size(); cell += 2) {
        d.text[cell] = 0x20;
        d.text[cell + 1] = 0x1F;
    }
    return d;
}

void put(ScreenDump &d, size_t row, size_t column, uint8_t code, uint8_t attribute)
{
    d.text[2 * (row * 80 + column)] = code;
    d.text[2 * (row * 80 + column) + 1] = attribute;
}

void glyph_line(ScreenDump &d, uint8_t code, int line, uint8_t bits)
{
    d.plane2[code * ScreenDump::slot_bytes + line] = bits;
}

TEST(RenderScreen, VgaCellsAreNineDotsBySixteenLines)
{
    glyphset_font::RgbImage image = render_screen(vga_mode3());
    EXPECT_EQ(image.width(), 720);
    EXPECT_EQ(image.height(), 400);
}

TEST(RenderScreen, NinthColumnRepeatsTheEighthOnlyForC0hToDFhWithLineGraphicsOn)
{
    struct Case {
        uint8_t code;
        bool line_graphics;
        bool ninth_inked;
    };
    const Case cases[] = {
        {0xBF, true, false}, {0xC0, true, true},   {0xC4, true, true},  {0xDF, true, true},
        {0xE0, true, false}, {0xC4, false, false}, {0x41, true, false},
    };
    for (const Case &c : cases) {
        ScreenDump d = vga_mode3();
        if (!c.line_graphics)
            d.vga.mode_control &= ~0x04;
        glyph_line(d, c.code, 5, 0x81); // the first and the eighth dot
        put(d, 1, 2, c.code, 0x1F);
        glyphset_font::RgbImage image = render_screen(d);
        const int x = 2 * 9, y = 16 + 5;
        SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code) << " line graphics " << c.line_graphics);
        EXPECT_EQ(image.at(x, y), white);
        EXPECT_EQ(image.at(x + 1, y), blue);
        EXPECT_EQ(image.at(x + 7, y), white);
        EXPECT_EQ(image.at(x + 8, y), c.ninth_inked ? white : blue);
        EXPECT_EQ(image.at(x + 8, y + 1), blue); // a line without ink
    }
}

TEST(RenderScreen, EightDotClockingGivesEightDotCells)
{
    ScreenDump d = vga_mode3();
    d.vga.clocking_mode = 0x01;
    glyph_line(d, 0xC4, 0, 0x01);
    put(d, 0, 1, 0xC4, 0x1F);
    glyphset_font::RgbImage image = render_screen(d);
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.at(15, 0), white); // the eighth dot of cell 1
    EXPECT_EQ(image.at(16, 0), blue);  // already cell 2
}

TEST(RenderScreen, ColoursGoThroughThePaletteAndTheDac)
{
    constexpr Rgb light_blue{0x55, 0x55, 0xFF}, red{0xFF, 0x00, 0x00}, black{0, 0, 0};
    struct Case {
        uint8_t mode_control;
        uint8_t colour_select;
        uint8_t attribute;
        Rgb ink, paper;
    };
    const Case cases[] = {
        {0x0C, 0x00, 0x19, light_blue, blue},       // foreground 9 on background 1
        {0x0C, 0x00, 0x99, light_blue, blue},       // blinking: bit 7 does not brighten the paper
        {0x04, 0x00, 0x99, light_blue, light_blue}, // no blinking: background 9
        {0x8C, 0x01, 0x19, red, black},             // DAC index bits 5-4 from the colour select: 19h and 11h
    };
    for (const Case &c : cases) {
        ScreenDump d = vga_mode3();
        d.vga.mode_control = c.mode_control;
        d.vga.colour_select = c.colour_select;
        d.dac[3 * size_t(0x19)] = 63;
        glyph_line(d, 'A', 0, 0x80);
        put(d, 0, 0, 'A', c.attribute);
        glyphset_font::RgbImage image = render_screen(d);
        SCOPED_TRACE(testing::Message() << "mode control " << std::hex << int(c.mode_control) << " attribute "
                                        << int(c.attribute));
        EXPECT_EQ(image.at(0, 0), c.ink);
        EXPECT_EQ(image.at(1, 0), c.paper);
    }
}

TEST(RenderScreen, EgaShowsFourteenLinesOfEachCellInModeThreeColours)
{
    ScreenDump d = vga_mode3();
    d.adapter = Adapter::ega;
    d.vga = {};
    d.palette = {};
    d.dac = {};
    d.char_height = 14;
    glyph_line(d, 'X', 13, 0x80); // the last line shown
    glyph_line(d, 'X', 14, 0xFF); // stored, not shown
    put(d, 0, 0, 'X', 0x1E);      // yellow on blue
    put(d, 1, 0, ' ', 0x60);      // brown paper
    glyphset_font::RgbImage image = render_screen(d);
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 350);
    EXPECT_EQ(image.at(0, 13), (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(image.at(1, 13), blue);
    EXPECT_EQ(image.at(0, 14), (Rgb{0xAA, 0x55, 0x00})); // row 1 starts here
    EXPECT_EQ(image.at(1, 14), (Rgb{0xAA, 0x55, 0x00}));
}

TEST(RenderScreen, RefusesWhatItCannotDraw)
{
    struct Case {
        const char *what;
        void (*change)(ScreenDump &);
    };
    const Case cases[] = {
        {"graphics mode", [](ScreenDump &d) { d.vga.mode_control |= 0x01; }},
        {"character map", [](ScreenDump &d) { d.vga.char_map_select = 0x05; }},
        {"BIOS mode 12h", [](ScreenDump &d) { d.bios_mode = 0x12; }},
        {"no columns", [](ScreenDump &d) { d.columns = 0; }},
        {"more rows than the buffer", [](ScreenDump &d) { d.rows = 50; }},
    };
    for (const Case &c : cases) {
        ScreenDump d = vga_mode3();
        c.change(d);
        EXPECT_THROW(render_screen(d), RenderError) << c.what;
    }
}

std::vector<uint8_t> dump_file()
{
    std::vector<uint8_t> bytes(ScreenDump::file_bytes);
    const uint8_t header[16] = {'G', 'S', 'C', 'R', 1, 3, 80, 24, 16, 0x00, 0x0C, 0x00, 0x4F, 0x00, 0xFF, 0};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    bytes[16] = 'A';                        // the first cell
    bytes[16 + 4000] = 0x7E;                // the first line of glyph 00h
    bytes[16 + 4000 + 8192 + 15] = 0x3F;    // palette register 15
    bytes[ScreenDump::file_bytes - 1] = 42; // blue of DAC register 255
    return bytes;
}

TEST(ScreenDumpFile, EachPartLandsInItsField)
{
    ScreenDump d = parse_screen_dump(dump_file());
    EXPECT_EQ(d.adapter, Adapter::vga);
    EXPECT_EQ(d.bios_mode, 3);
    EXPECT_EQ(d.columns, 80);
    EXPECT_EQ(d.rows, 25);
    EXPECT_EQ(d.char_height, 16);
    EXPECT_EQ(d.vga.mode_control, 0x0C);
    EXPECT_EQ(d.vga.max_scan_line, 0x4F);
    EXPECT_EQ(d.vga.dac_mask, 0xFF);
    EXPECT_EQ(d.text[0], 'A');
    EXPECT_EQ(d.plane2[0], 0x7E);
    EXPECT_EQ(d.palette[15], 0x3F);
    EXPECT_EQ(d.dac[767], 42);
}

TEST(ScreenDumpFile, RefusesAFileOfAnotherSizeOrKind)
{
    std::vector<uint8_t> short_file = dump_file(), no_magic = dump_file(), odd_adapter = dump_file();
    short_file.pop_back();
    no_magic[0] = 'X';
    odd_adapter[4] = 2;
    for (const auto &bytes : {short_file, no_magic, odd_adapter, std::vector<uint8_t>{}})
        EXPECT_THROW(parse_screen_dump(bytes), DumpError);
}

} // namespace
