// The contours of a cell's ink: every pixel inside them is inked and every
// other is not (by TrueType's non-zero winding), each contour is closed,
// keeps to the grid's lines, turns at each of its points, and runs the way
// TrueType fills; pixels meeting at a corner stay separate squares.
#include "glyphset_font/formats/opentype/contour_trace.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using glyphset_font::opentype::Contour;
using glyphset_font::opentype::ContourTracer;
using glyphset_font::opentype::GridPoint;
using glyphset_font::opentype::trace_contours;

// Twice the signed area: negative for a clockwise contour (y up).
long twice_area(const Contour &c)
{
    long sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const GridPoint a = c[i], b = c[(i + 1) % c.size()];
        sum += long(a.x) * b.y - long(b.x) * a.y;
    }
    return sum;
}

// The winding number of the contours about the point (x, y), by the
// crossings of a ray to the right: +1 for each downward edge (clockwise).
int winding(const std::vector<Contour> &contours, double x, double y)
{
    int wind = 0;
    for (const Contour &c : contours)
        for (std::size_t i = 0; i < c.size(); ++i) {
            const GridPoint a = c[i], b = c[(i + 1) % c.size()];
            if (a.x != b.x || a.x < x)
                continue;
            if (a.y > y && b.y < y)
                ++wind;
            else if (a.y < y && b.y > y)
                --wind;
        }
    return wind;
}

struct Case {
    const char *what;
    std::vector<std::uint8_t> rows; // the top line first
    std::size_t contours;
    int holes; // contours that run counter-clockwise
};

std::vector<Case> cases()
{
    return {
        {"blank", {0, 0, 0}, 0, 0},
        {"one pixel", {0x00, 0x10, 0x00}, 1, 0},
        {"a full cell", std::vector<std::uint8_t>(16, 0xFF), 1, 0},
        {"a ring", {0x00, 0x70, 0x50, 0x70}, 2, 1},
        // Diagonal neighbours: two squares that share a corner, both ways.
        {"diagonal \\", {0x80, 0x40}, 2, 0},
        {"diagonal /", {0x40, 0x80}, 2, 0},
        // A ring whose hole meets the outside at a corner only: the hole
        // touches the ring's outer contour there.
        {"a ring open at a corner", {0xE0, 0xA0, 0xC0}, 2, 1},
        {"an open ring beside a closed one", {0xE0, 0xA0, 0xC7, 0x05, 0x07}, 4, 2},
        // Holes of one pixel in a checkerboard of ink.
        {"a checkerboard", {0xAA, 0x55, 0xAA, 0x55}, 16, 0},
        {"a hole at each corner", {0xFF, 0xBD, 0xFF, 0xBD, 0xFF}, 1 + 4, 4},
        {"the edges of the cell", {0x81, 0x00, 0x81}, 4, 0},
    };
}

TEST(ContourTrace, InkInsideAndNothingElse)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<Contour> contours = trace_contours(c.rows);
        EXPECT_EQ(contours.size(), c.contours);
        const int height = int(c.rows.size());
        for (int line = 0; line < height; ++line)
            for (int x = 0; x < 8; ++x) {
                const bool ink = (c.rows[std::size_t(line)] & 0x80 >> x) != 0;
                const int y = height - 1 - line;
                EXPECT_EQ(winding(contours, x + 0.5, y + 0.5), ink ? 1 : 0) << "line " << line << " column " << x;
            }
        int holes = 0;
        for (const Contour &contour : contours) {
            ASSERT_GE(contour.size(), 4u);
            EXPECT_EQ(contour.size() % 2, 0u);
            holes += twice_area(contour) > 0 ? 1 : 0;
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const GridPoint a = contour[i], b = contour[(i + 1) % contour.size()],
                                after = contour[(i + 2) % contour.size()];
                EXPECT_TRUE((a.x == b.x) != (a.y == b.y)) << "each side runs along one axis and is not empty";
                EXPECT_FALSE((a.x == b.x && b.x == after.x) || (a.y == b.y && b.y == after.y))
                    << "a point that does not turn";
                EXPECT_TRUE(a.x >= 0 && a.x <= 8 && a.y >= 0 && a.y <= height);
            }
        }
        EXPECT_EQ(holes, c.holes);
    }
}

// Squares that meet at a corner share that point, once in each contour,
// and no contour passes through any point twice.
TEST(ContourTrace, CornersAreNeverPassedTwice)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        for (const Contour &contour : trace_contours(c.rows))
            for (std::size_t i = 0; i < contour.size(); ++i)
                for (std::size_t j = i + 1; j < contour.size(); ++j)
                    EXPECT_FALSE(contour[i] == contour[j]) << contour[i].x << "," << contour[i].y;
    }
    const std::vector<Contour> pair = trace_contours(std::vector<std::uint8_t>{0x80, 0x40});
    ASSERT_EQ(pair.size(), 2u);
    const GridPoint shared{1, 1};
    for (const Contour &square : pair) {
        EXPECT_EQ(square.size(), 4u);
        EXPECT_EQ(std::count(square.begin(), square.end(), shared), 1);
    }
}

// One tracer through every case, in turn and back again, as the font's
// writer takes it from cell to cell: what one cell leaves behind (its
// edges, its corners, the tall cell's lines) changes nothing of the next.
TEST(ContourTrace, OneTracerForCellAfterCell)
{
    ContourTracer tracer;
    std::vector<Case> all = cases();
    all.insert(all.end(), all.rbegin(), all.rend());
    for (const Case &c : all) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tracer.trace(c.rows), trace_contours(c.rows));
    }
}

} // namespace
