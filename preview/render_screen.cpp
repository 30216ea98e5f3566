#include "preview/render_screen.h"

#include <array>
#include <string>

namespace {

using glyphset_font::Rgb;

// How the cells are drawn, worked out from the dump.
struct TextGeometry {
    int cell_width;
    int cell_height;
    bool line_graphics; // a 9th column repeats the 8th for C0h-DFh
    bool blink;         // attribute bit 7 blinks instead of brightening the background
    std::array<Rgb, 16> colours;
};

// An EGA's registers are write-only. What its BIOS sets for mode 3 on an
// enhanced colour display: the 16 palette registers and blinking on.
constexpr std::array<uint8_t, 16> ega_mode3_palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                       0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// An EGA colour is 6 bits, rgbRGB: the capital bit counts 2/3, the small 1/3.
Rgb ega_colour(uint8_t c)
{
    auto level = [c](int primary, int secondary) {
        return static_cast<uint8_t>(0x55 * (2 * ((c >> primary) & 1) + ((c >> secondary) & 1)));
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

uint8_t dac_level(uint8_t six_bits)
{
    six_bits &= 0x3F;
    return static_cast<uint8_t>(six_bits << 2 | six_bits >> 4);
}

TextGeometry ega_geometry(const ScreenDump &dump)
{
    TextGeometry g{8, dump.char_height, false, true, {}};
    for (size_t i = 0; i < 16; ++i)
        g.colours[i] = ega_colour(ega_mode3_palette[i]);
    return g;
}

TextGeometry vga_geometry(const ScreenDump &dump)
{
    const VgaRegisters &v = dump.vga;
    if ((v.mode_control & 0x01) != 0)
        throw RenderError("the attribute controller is in graphics mode");
    if (v.char_map_select != 0)
        throw RenderError("the screen uses a character map other than block 0");
    TextGeometry g{(v.clocking_mode & 0x01) != 0 ? 8 : 9,
                   (v.max_scan_line & 0x1F) + 1,
                   (v.mode_control & 0x04) != 0,
                   (v.mode_control & 0x08) != 0,
                   {}};
    for (size_t i = 0; i < 16; ++i) {
        // Palette register to DAC index: bits 7-6 from the colour select, bits
        // 5-4 from it too when mode control bit 7 says so.
        uint8_t p = dump.palette[i] & 0x3F;
        uint8_t index =
            (v.mode_control & 0x80) != 0 ? static_cast<uint8_t>((p & 0x0F) | (v.colour_select & 0x03) << 4) : p;
        index = static_cast<uint8_t>((index | (v.colour_select & 0x0C) << 4) & v.dac_mask);
        const uint8_t *d = &dump.dac[3 * size_t(index)];
        g.colours[i] = {dac_level(d[0]), dac_level(d[1]), dac_level(d[2])};
    }
    return g;
}

} // namespace

glyphset_font::RgbImage render_screen(const ScreenDump &dump)
{
    if (dump.bios_mode > 3)
        throw RenderError("BIOS mode " + std::to_string(dump.bios_mode) + " is not a colour text mode");
    if (dump.columns == 0 || dump.rows == 0 || size_t{dump.columns} * dump.rows * 2 > ScreenDump::text_bytes)
        throw RenderError("a screen of " + std::to_string(dump.columns) + " x " + std::to_string(dump.rows) +
                          " cells does not fit the text buffer read back");
    TextGeometry g = dump.adapter == Adapter::vga ? vga_geometry(dump) : ega_geometry(dump);
    if (g.cell_height < 1 || g.cell_height > 32)
        throw RenderError("a cell height of " + std::to_string(g.cell_height) + " lines");

    glyphset_font::RgbImage image(dump.columns * g.cell_width, dump.rows * g.cell_height);
    for (int row = 0; row < dump.rows; ++row) {
        for (int column = 0; column < dump.columns; ++column) {
            size_t cell = 2 * (static_cast<size_t>(row) * dump.columns + column);
            uint8_t code = dump.text[cell];
            uint8_t attribute = dump.text[cell + 1];
            Rgb ink = g.colours[attribute & 0x0F];
            Rgb paper = g.colours[(attribute >> 4) & (g.blink ? 0x07 : 0x0F)];
            bool repeats = g.line_graphics && code >= 0xC0 && code <= 0xDF;
            for (int line = 0; line < g.cell_height; ++line) {
                uint8_t bits = dump.plane2[code * ScreenDump::slot_bytes + line];
                for (int dot = 0; dot < g.cell_width; ++dot) {
                    bool set = dot < 8 ? (bits & (0x80 >> dot)) != 0 : repeats && (bits & 0x01) != 0;
                    image.set(column * g.cell_width + dot, row * g.cell_height + line, set ? ink : paper);
                }
            }
        }
    }
    return image;
}
