#include "glyphset_font/formats/opentype/contour_trace.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace glyphset_font::opentype {
namespace {

constexpr int width = 8;

// The way an edge runs, clockwise: a right turn is the next one.
enum Heading { east, south, west, north, headings };

GridPoint end_of(const GridPoint from, int heading)
{
    constexpr std::array<GridPoint, headings> step{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    const GridPoint d = step[std::size_t(heading)];
    return {from.x + d.x, from.y + d.y};
}

// The corner's place in a table of every corner of the grid.
std::size_t corner_index(GridPoint p)
{
    return std::size_t(p.y) * (width + 1) + std::size_t(p.x);
}

std::size_t corner_count(int height)
{
    return std::size_t(width + 1) * std::size_t(height + 1);
}

constexpr std::int16_t no_edge = -1;
constexpr int off_path = -1;

// The corners of one loop of unit edges, the points where it turns.
Contour corners_of(std::span<const GridPoint> loop)
{
    Contour contour;
    contour.reserve(loop.size());
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const GridPoint before = loop[(i + n - 1) % n], here = loop[i], after = loop[(i + 1) % n];
        const bool straight = (before.x == here.x && here.x == after.x) || (before.y == here.y && here.y == after.y);
        if (!straight)
            contour.push_back(here);
    }
    return contour;
}

} // namespace

// One unit edge of a pixel's side that borders no ink, directed so that the
// ink is on its right.
struct ContourTracer::Edge {
    GridPoint from;
    std::uint8_t heading = east;
    bool used = false;
};

ContourTracer::ContourTracer() = default;
ContourTracer::~ContourTracer() = default;

// The cell's lines with a blank ring around them, so that a pixel's
// neighbours are read without a test of the cell's bounds: line y (from
// the bottom) is held at y + 1, column x at bit 8 - x.
void ContourTracer::take_lines(std::span<const std::uint8_t> rows)
{
    height_ = int(rows.size());
    lines_.assign(rows.size() + 2, 0);
    std::transform(rows.rbegin(), rows.rend(), lines_.begin() + 1,
                   [](std::uint8_t row) { return std::uint16_t(row << 1); });
}

// Whether the pixel at column x (-1 to 8) of line y (-1 to the height) is inked.
bool ContourTracer::ink(int x, int y) const
{
    return (lines_[std::size_t(y) + 1] >> (width - x) & 1) != 0;
}

void ContourTracer::find_edges()
{
    edges_.clear();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width; ++x) {
            if (!ink(x, y))
                continue;
            if (!ink(x, y + 1)) // top
                edges_.push_back({{x, y + 1}, east});
            if (!ink(x + 1, y)) // right
                edges_.push_back({{x + 1, y + 1}, south});
            if (!ink(x, y - 1)) // bottom
                edges_.push_back({{x + 1, y}, west});
            if (!ink(x - 1, y)) // left
                edges_.push_back({{x, y}, north});
        }
    // The edges leaving each corner, by heading: two where pixels meet only at it.
    leaving_.assign(corner_count(height_), {no_edge, no_edge, no_edge, no_edge});
    for (std::size_t i = 0; i < edges_.size(); ++i)
        leaving_[corner_index(edges_[i].from)][edges_[i].heading] = std::int16_t(i);
}

// The next edge after `at`: where two leave its end, the one turning
// right, back into the contour's own ink. Each edge arriving at a corner
// so has an edge of its own leaving it, and the loops come apart there.
// Where one leaves, the walk goes on along it.
std::size_t ContourTracer::next_edge(std::size_t at) const
{
    const Edge &edge = edges_[at];
    const std::array<std::int16_t, 4> &leaving = leaving_[corner_index(end_of(edge.from, edge.heading))];
    const int right = leaving[std::size_t((edge.heading + 1) % headings)];
    if (right != no_edge)
        return std::size_t(right);
    return std::size_t(
        *std::find_if(leaving.begin(), leaving.end(), [](std::int16_t next) { return next != no_edge; }));
}

// A loop that comes back through one of its corners (ink that closes on
// itself at a corner only, around a hole that the corner opens) comes
// apart into the loops between its visits there, which touch at that
// corner. Where each corner stands on the path walked so far is kept, so
// that a long loop is split in one pass, not by a search of the path at
// each point.
void ContourTracer::split_loop(std::vector<Contour> &contours)
{
    path_.clear();
    for (const GridPoint &p : loop_) {
        const int seen = place_[corner_index(p)];
        if (seen != off_path) {
            contours.push_back(corners_of(std::span(path_).subspan(std::size_t(seen))));
            forget(std::size_t(seen) + 1);
        } else {
            place_[corner_index(p)] = int(path_.size());
            path_.push_back(p);
        }
    }
    contours.push_back(corners_of(path_));
    forget(0);
}

// The path cut back to its first `kept` points.
void ContourTracer::forget(std::size_t kept)
{
    std::for_each(path_.begin() + std::ptrdiff_t(kept), path_.end(),
                  [&](const GridPoint &q) { place_[corner_index(q)] = off_path; });
    path_.resize(kept);
}

std::vector<Contour> ContourTracer::trace(std::span<const std::uint8_t> rows)
{
    take_lines(rows);
    find_edges();
    place_.assign(corner_count(height_), off_path);
    std::vector<Contour> contours;
    for (std::size_t start = 0; start < edges_.size(); ++start) {
        if (edges_[start].used)
            continue;
        loop_.clear();
        // Every corner has as many edges arriving as leaving, so the walk
        // comes back to the edge it began with.
        std::size_t at = start;
        do {
            edges_[at].used = true;
            loop_.push_back(edges_[at].from);
            at = next_edge(at);
        } while (at != start);
        split_loop(contours);
    }
    return contours;
}

std::vector<Contour> trace_contours(std::span<const std::uint8_t> rows)
{
    return ContourTracer().trace(rows);
}

} // namespace glyphset_font::opentype
