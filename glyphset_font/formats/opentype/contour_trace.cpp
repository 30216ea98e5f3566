#include "glyphset_font/formats/opentype/contour_trace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <span>

namespace glyphset_font::opentype {
namespace {

constexpr int width = 8;

// The way an edge runs, clockwise: a right turn is the next one.
enum Heading { east, south, west, north, headings };

// One unit edge of a pixel's side that borders no ink, directed so that the
// ink is on its right.
struct Edge {
    GridPoint from;
    std::uint8_t heading = east;
    bool used = false;
};

GridPoint end_of(const Edge &edge)
{
    constexpr std::array<GridPoint, headings> step{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
    const GridPoint d = step[edge.heading];
    return {edge.from.x + d.x, edge.from.y + d.y};
}

// The cell's lines with a blank ring around them, so that a pixel's
// neighbours are read without a test of the cell's bounds: line y (from
// the bottom) is held at y + 1, column x at bit 8 - x.
class Grid {
public:
    explicit Grid(std::span<const std::uint8_t> rows) : lines_(rows.size() + 2)
    {
        std::transform(rows.rbegin(), rows.rend(), lines_.begin() + 1,
                       [](std::uint8_t row) { return std::uint16_t(row << 1); });
    }
    int height() const { return int(lines_.size()) - 2; }
    // The edges around the ink: for each line, its pixels whose neighbour
    // above, to the right, below or to the left is blank. Counted first, so
    // that the list of them is made at its size at once.
    std::size_t edge_count() const
    {
        std::size_t count = 0;
        for (std::size_t y = 1; y + 1 < lines_.size(); ++y) {
            const unsigned line = lines_[y];
            count += std::size_t(std::popcount(line & ~unsigned(lines_[y + 1])) +
                                 std::popcount(line & ~unsigned(lines_[y - 1])) + std::popcount(line & ~(line >> 1)) +
                                 std::popcount(line & ~(line << 1)));
        }
        return count;
    }
    // Whether the pixel at column x (-1 to 8) of line y (-1 to the height) is inked.
    bool ink(int x, int y) const { return (lines_[std::size_t(y + 1)] >> (width - x) & 1) != 0; }

private:
    std::vector<std::uint16_t> lines_;
};

std::vector<Edge> boundary_edges(const Grid &grid)
{
    std::vector<Edge> edges;
    edges.reserve(grid.edge_count());
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < width; ++x) {
            if (!grid.ink(x, y))
                continue;
            if (!grid.ink(x, y + 1)) // top
                edges.push_back({{x, y + 1}, east});
            if (!grid.ink(x + 1, y)) // right
                edges.push_back({{x + 1, y + 1}, south});
            if (!grid.ink(x, y - 1)) // bottom
                edges.push_back({{x + 1, y}, west});
            if (!grid.ink(x - 1, y)) // left
                edges.push_back({{x, y}, north});
        }
    return edges;
}

// The corner's place in a table of every corner of the grid.
std::size_t corner_index(GridPoint p)
{
    return std::size_t(p.y) * (width + 1) + std::size_t(p.x);
}

std::size_t corner_count(int height)
{
    return std::size_t((width + 1) * (height + 1));
}

constexpr std::int16_t no_edge = -1;

// The edges leaving each corner, by heading: two where pixels meet only at
// it. One table for the cell, not a list for each corner.
class Corners {
public:
    using Leaving = std::array<std::int16_t, headings>;
    Corners(const std::vector<Edge> &edges, int height) : leaving_(corner_count(height), empty)
    {
        for (std::size_t i = 0; i < edges.size(); ++i)
            leaving_[corner_index(edges[i].from)][edges[i].heading] = std::int16_t(i);
    }
    const Leaving &leaving(GridPoint p) const { return leaving_[corner_index(p)]; }

private:
    static constexpr Leaving empty{no_edge, no_edge, no_edge, no_edge};
    std::vector<Leaving> leaving_;
};

// The next edge after `at`: where two leave its end, the one turning
// right, back into the contour's own ink. Each edge arriving at a corner
// so has an edge of its own leaving it, and the loops come apart there.
// Where one leaves, the walk goes on along it.
std::size_t next_edge(const std::vector<Edge> &edges, const Corners &corners, std::size_t at)
{
    const Corners::Leaving &leaving = corners.leaving(end_of(edges[at]));
    const int right = leaving[std::size_t((edges[at].heading + 1) % headings)];
    if (right != no_edge)
        return std::size_t(right);
    return std::size_t(
        *std::find_if(leaving.begin(), leaving.end(), [](std::int16_t edge) { return edge != no_edge; }));
}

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

// A loop that comes back through one of its corners (ink that closes on
// itself at a corner only, around a hole that the corner opens) comes
// apart into the loops between its visits there, which touch at that
// corner. Where each corner stands on the path walked so far is kept, so
// that a long loop is split in one pass, not by a search of the path at
// each point; the table and the path serve every loop of a cell.
class LoopSplitter {
public:
    LoopSplitter(int height, std::size_t longest) : place_(corner_count(height), off_path) { path_.reserve(longest); }

    // The contours of `loop`'s simple loops, added to `contours`.
    void split(std::span<const GridPoint> loop, std::vector<Contour> &contours)
    {
        path_.clear();
        for (const GridPoint &p : loop) {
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

private:
    static constexpr int off_path = -1;
    // The path cut back to its first `kept` points.
    void forget(std::size_t kept)
    {
        std::for_each(path_.begin() + std::ptrdiff_t(kept), path_.end(),
                      [&](const GridPoint &q) { place_[corner_index(q)] = off_path; });
        path_.resize(kept);
    }
    std::vector<int> place_;
    std::vector<GridPoint> path_;
};

} // namespace

std::vector<Contour> trace_contours(std::span<const std::uint8_t> rows)
{
    const Grid grid(rows);
    std::vector<Edge> edges = boundary_edges(grid);
    const Corners corners(edges, grid.height());
    LoopSplitter splitter(grid.height(), edges.size());
    std::vector<Contour> contours;
    std::vector<GridPoint> loop;
    loop.reserve(edges.size());
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        loop.clear();
        // Every corner has as many edges arriving as leaving, so the walk
        // comes back to the edge it began with.
        std::size_t at = start;
        do {
            edges[at].used = true;
            loop.push_back(edges[at].from);
            at = next_edge(edges, corners, at);
        } while (at != start);
        splitter.split(loop, contours);
    }
    return contours;
}

} // namespace glyphset_font::opentype
