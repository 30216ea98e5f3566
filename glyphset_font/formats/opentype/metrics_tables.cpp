// head, hhea, hmtx, maxp and OS/2: the font's sizes and lines, from the cell
// and its ink.
#include <algorithm>

#include "glyphset_font/formats/opentype/opentype_tables.h"

namespace glyphset_font::opentype {
namespace {

constexpr int advance = cell_width * units_per_pixel;
constexpr int ascender = ascent_pixels * units_per_pixel, descender = -descent_pixels * units_per_pixel;

void put_box(Bytes &out, const Box &box)
{
    put16(out, box.x_min);
    put16(out, box.y_min);
    put16(out, box.x_max);
    put16(out, box.y_max);
}

// The top of the ink of code `code`'s cell, in units above the baseline.
int ink_top(const std::array<std::uint8_t, font_size> &cells, int code)
{
    for (int line = 0; line < cell_height; ++line)
        if (cells[std::size_t(code) * cell_height + std::size_t(line)] != 0)
            return (ascent_pixels - line) * units_per_pixel;
    return 0;
}

} // namespace

Box ink_box(const std::array<std::uint8_t, font_size> &cells, const std::optional<Box> &outlines)
{
    std::optional<Box> box = outlines;
    for (std::size_t at = 0; at < cells.size(); ++at) {
        const int byte = cells[at];
        if (byte == 0)
            continue;
        const int line = int(at % cell_height);
        int left = 0, right = cell_width - 1;
        while ((byte & 0x80 >> left) == 0)
            ++left;
        while ((byte & 0x80 >> right) == 0)
            --right;
        const Box pixels{left * units_per_pixel, (ascent_pixels - line - 1) * units_per_pixel,
                         (right + 1) * units_per_pixel, (ascent_pixels - line) * units_per_pixel};
        if (!box)
            box = pixels;
        box = Box{std::min(box->x_min, pixels.x_min), std::min(box->y_min, pixels.y_min),
                  std::max(box->x_max, pixels.x_max), std::max(box->y_max, pixels.y_max)};
    }
    return box.value_or(Box{});
}

Bytes head_table(const Box &ink, bool long_offsets)
{
    Bytes out;
    put32(out, 0x00010000); // version 1.0
    put32(out, 0x00010000); // the font's revision
    put32(out, 0);          // checksum adjustment, set once the file is whole
    put32(out, 0x5F0F3CF5);
    // Baseline at y 0, left side bearing at x 0, whole pixels per em only.
    put16(out, 0x000B);
    put16(out, units_per_em);
    // Created and modified: one fixed time (1 January 2025, in seconds from
    // 1904), so that the same font always gives the same bytes.
    constexpr std::uint32_t when = 3'818'534'400;
    for (int i = 0; i < 2; ++i) {
        put32(out, 0);
        put32(out, when);
    }
    put_box(out, ink);
    put16(out, 0); // macStyle: regular
    put16(out, 8); // the smallest readable size, in pixels
    put16(out, 2); // left to right, with neutral characters
    put16(out, long_offsets ? 1 : 0);
    put16(out, 0);
    return out;
}

Bytes hhea_table(const Box &ink)
{
    Bytes out;
    put32(out, 0x00010000);
    put16(out, ascender);
    put16(out, descender);
    put16(out, 0); // no gap between lines: the cells touch, as on the screen
    put16(out, advance);
    put16(out, ink.x_min);
    put16(out, advance - ink.x_max);
    put16(out, ink.x_max);
    put16(out, 1); // upright caret
    put16(out, 0);
    put16(out, 0);
    out.insert(out.end(), 8, 0); // reserved
    put16(out, 0);               // metric data format
    put16(out, 1);               // one advance for all glyphs: the font is monospaced
    return out;
}

Bytes hmtx_table(const OutlineFacts &outlines)
{
    Bytes out;
    put16(out, advance);
    for (int glyph = 0; glyph < glyphs; ++glyph)
        put16(out, outlines.left_bearing[std::size_t(glyph)]);
    return out;
}

Bytes maxp_table(const OutlineFacts &outlines)
{
    Bytes out;
    put32(out, 0x00010000); // version 1.0, for TrueType outlines
    put16(out, glyphs);
    put16(out, outlines.max_points);
    put16(out, outlines.max_contours);
    put16(out, 0); // no composite glyphs
    put16(out, 0);
    put16(out, 2);               // the twilight zone and the glyph's own, though no instructions use them
    put16(out, 0);               // twilight points
    put16(out, 0);               // storage
    put16(out, 0);               // functions
    put16(out, 0);               // instruction definitions
    put16(out, 1);               // stack elements: prep pushes one at a time
    out.insert(out.end(), 6, 0); // glyph instructions, components and their depth: none
    return out;
}

Bytes os2_table(const CodeCharacters &characters, const std::array<std::uint8_t, font_size> &cells)
{
    char32_t first = 0xFFFF, last = 0;
    for (const char32_t ch : characters)
        if (ch != 0) {
            first = std::min(first, ch);
            last = std::max(last, ch);
        }
    Bytes out;
    put16(out, 4); // version
    put16(out, advance);
    put16(out, 400); // regular weight
    put16(out, 5);   // normal width
    put16(out, 0);   // may be embedded anywhere
    // Sub- and superscripts of half the em, below and above; the strikeout a pixel thick.
    for (const int value : {units_per_em / 2, units_per_em / 2, 0, units_per_pixel * 2, units_per_em / 2,
                            units_per_em / 2, 0, units_per_pixel * 6, units_per_pixel, units_per_pixel * 4})
        put16(out, value);
    put16(out, 0); // no family class
    // PANOSE: Latin text, monospaced; the rest any.
    for (const int digit : {2, 0, 0, 9, 0, 0, 0, 0, 0, 0})
        put8(out, digit);
    out.insert(out.end(), 16, 0); // Unicode ranges: left to cmap
    put_tag(out, "GSET");
    put16(out, 0x00C0); // regular; the typographic metrics are the ones to use
    put16(out, int(first));
    put16(out, int(std::min<char32_t>(last, 0xFFFF)));
    for (const int value : {ascender, descender, 0, ascender, -descender})
        put16(out, value);
    out.insert(out.end(), 8, 0); // code page ranges: left to cmap
    put16(out, ink_top(cells, 'x'));
    put16(out, ink_top(cells, 'H'));
    put16(out, 0);   // default character: .notdef
    put16(out, ' '); // break character
    put16(out, 1);   // no substitution looks further than one character
    return out;
}

} // namespace glyphset_font::opentype
