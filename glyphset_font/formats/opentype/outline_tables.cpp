// glyf and loca: each cell's ink as contours of on-curve points, without
// instructions (the edges lie on whole pixels, so nothing needs hinting).
#include <algorithm>
#include <iterator>
#include <numeric>

#include "glyphset_font/formats/opentype/contour_trace.h"
#include "glyphset_font/formats/opentype/opentype_tables.h"

namespace glyphset_font::opentype {
namespace {

constexpr int on_curve = 0x01, x_short = 0x02, y_short = 0x04, x_same_or_positive = 0x10, y_same_or_positive = 0x20;

struct Point {
    int x, y; // font units
};

// The flag bits for a move of `delta` along one axis, with the bytes that
// carry it: none when 0, one when it fits a byte, else two.
int delta_flags(int delta, int short_bit, int same_bit, Bytes &coordinates)
{
    if (delta == 0)
        return same_bit;
    const int size = delta < 0 ? -delta : delta;
    if (size <= 255) {
        put8(coordinates, size);
        return short_bit | (delta > 0 ? same_bit : 0);
    }
    put16(coordinates, delta);
    return 0;
}

// One glyph's description, and its box.
Bytes glyph_data(const std::vector<Contour> &contours, Box &box, int &points)
{
    // Each list made at its size at once: a font traces thousands of contours.
    const std::size_t total =
        std::accumulate(contours.begin(), contours.end(), std::size_t(0),
                        [](std::size_t sum, const Contour &contour) { return sum + contour.size(); });
    std::vector<Point> all;
    all.reserve(total);
    Bytes ends;
    ends.reserve(2 * contours.size());
    for (const Contour &contour : contours) {
        std::transform(contour.begin(), contour.end(), std::back_inserter(all), [](const GridPoint &p) {
            return Point{p.x * units_per_pixel, (p.y - descent_pixels) * units_per_pixel};
        });
        put16(ends, int(all.size()) - 1);
    }
    points = int(all.size());
    box = {all[0].x, all[0].y, all[0].x, all[0].y};
    for (const Point &p : all)
        box = {std::min(box.x_min, p.x), std::min(box.y_min, p.y), std::max(box.x_max, p.x), std::max(box.y_max, p.y)};
    Bytes out;
    out.reserve(12 + ends.size() + 5 * total + 1); // the header, the ends, a flag and up to 4 bytes a point
    put16(out, int(contours.size()));
    for (const int value : {box.x_min, box.y_min, box.x_max, box.y_max})
        put16(out, value);
    out.insert(out.end(), ends.begin(), ends.end());
    put16(out, 0); // no instructions
    Bytes flags, xs, ys;
    flags.reserve(total);
    xs.reserve(2 * total);
    ys.reserve(2 * total);
    Point last{0, 0};
    for (const Point &p : all) {
        const int x_bits = delta_flags(p.x - last.x, x_short, x_same_or_positive, xs);
        const int y_bits = delta_flags(p.y - last.y, y_short, y_same_or_positive, ys);
        put8(flags, on_curve | x_bits | y_bits);
        last = p;
    }
    out.insert(out.end(), flags.begin(), flags.end());
    out.insert(out.end(), xs.begin(), xs.end());
    out.insert(out.end(), ys.begin(), ys.end());
    out.resize((out.size() + 1) / 2 * 2, 0); // short loca offsets count 2-byte words
    return out;
}

// .notdef, which draws a character the font lacks: a hollow box.
constexpr std::array<std::uint8_t, cell_height> notdef_rows = {0,    0,    0x7E, 0x42, 0x42, 0x42, 0x42, 0x42,
                                                               0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0,    0};

void add_glyph(OutlineTables &out, ContourTracer &tracer, int glyph, std::span<const std::uint8_t> rows)
{
    const std::vector<Contour> contours = tracer.trace(rows);
    if (contours.empty())
        return;
    Box box;
    int points = 0;
    const Bytes data = glyph_data(contours, box, points);
    out.glyf.insert(out.glyf.end(), data.begin(), data.end());
    out.facts.max_points = std::max(out.facts.max_points, points);
    out.facts.max_contours = std::max(out.facts.max_contours, int(contours.size()));
    out.facts.left_bearing[std::size_t(glyph)] = box.x_min;
    const Box all = out.facts.box.value_or(box);
    out.facts.box = Box{std::min(all.x_min, box.x_min), std::min(all.y_min, box.y_min), std::max(all.x_max, box.x_max),
                        std::max(all.y_max, box.y_max)};
}

} // namespace

// The control program, run once for each size: it turns on the control of
// dropouts at every size (smart, stubs aside), so that thin lines keep
// their pixels when the font is scaled between whole multiples. A font with
// no program at all is drawn by FreeType's automatic hinter instead, which
// moves the edges off the pixels.
Bytes prep_table()
{
    return {0xB8, 0x01, 0xFF, 0x85, // PUSHW 01FFh, SCANCTRL: at every size
            0xB0, 0x05, 0x8D};      // PUSHB 5, SCANTYPE: smart, without stubs
}

OutlineTables outline_tables(const std::array<std::uint8_t, font_size> *cells)
{
    OutlineTables out;
    std::vector<std::uint32_t> offsets{0};
    ContourTracer tracer;
    add_glyph(out, tracer, 0, notdef_rows);
    offsets.push_back(std::uint32_t(out.glyf.size()));
    for (int code = 0; code < glyph_count; ++code) {
        if (cells != nullptr)
            add_glyph(out, tracer, glyph_of_code(code),
                      std::span(*cells).subspan(std::size_t(code) * cell_height, cell_height));
        offsets.push_back(std::uint32_t(out.glyf.size()));
    }
    out.facts.long_offsets = out.glyf.size() > 0x1FFFE;
    for (const std::uint32_t offset : offsets) {
        if (out.facts.long_offsets)
            put32(out.loca, offset);
        else
            put16(out.loca, int(offset / 2));
    }
    return out;
}

} // namespace glyphset_font::opentype
