#include "glyphset_font/formats/opentype/contour_trace.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace glyphset_font::opentype {
namespace {

constexpr int width = 8;

// One unit edge of a pixel's side that borders no ink, directed so that the
// ink is on its right.
struct Edge {
    GridPoint from, to;
    bool used = false;
};

class Grid {
public:
    explicit Grid(std::span<const std::uint8_t> rows) : rows_(rows) {}
    int height() const { return int(rows_.size()); }
    // Whether the pixel at column x of line y (counted from the bottom) is inked.
    bool ink(int x, int y) const
    {
        if (x < 0 || x >= width || y < 0 || y >= height())
            return false;
        return (rows_[std::size_t(height() - 1 - y)] & 0x80 >> x) != 0;
    }

private:
    std::span<const std::uint8_t> rows_;
};

std::vector<Edge> boundary_edges(const Grid &grid)
{
    std::vector<Edge> edges;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < width; ++x) {
            if (!grid.ink(x, y))
                continue;
            if (!grid.ink(x, y + 1)) // top: eastwards
                edges.push_back({{x, y + 1}, {x + 1, y + 1}});
            if (!grid.ink(x + 1, y)) // right: southwards
                edges.push_back({{x + 1, y + 1}, {x + 1, y}});
            if (!grid.ink(x, y - 1)) // bottom: westwards
                edges.push_back({{x + 1, y}, {x, y}});
            if (!grid.ink(x - 1, y)) // left: northwards
                edges.push_back({{x, y}, {x, y + 1}});
        }
    return edges;
}

// The edges leaving each corner: two where pixels meet only at it.
class Corners {
public:
    Corners(const std::vector<Edge> &edges, int height) : leaving_(std::size_t((width + 1) * (height + 1)))
    {
        for (std::size_t i = 0; i < edges.size(); ++i)
            leaving_[index(edges[i].from)].push_back(i);
    }
    const std::vector<std::size_t> &leaving(GridPoint p) const { return leaving_[index(p)]; }

private:
    static std::size_t index(GridPoint p) { return std::size_t(p.y) * (width + 1) + std::size_t(p.x); }
    std::vector<std::vector<std::size_t>> leaving_;
};

GridPoint direction(const Edge &edge)
{
    return {edge.to.x - edge.from.x, edge.to.y - edge.from.y};
}

// The next edge after `at`: where two leave its end, the one turning
// right, back into the contour's own ink. Each edge arriving at a corner
// so has an edge of its own leaving it, and the loops come apart there.
std::size_t next_edge(const std::vector<Edge> &edges, const Corners &corners, std::size_t at)
{
    const GridPoint d = direction(edges[at]);
    const GridPoint right{d.y, -d.x};
    const std::vector<std::size_t> &leaving = corners.leaving(edges[at].to);
    const auto turn = std::find_if(leaving.begin(), leaving.end(),
                                   [&](std::size_t candidate) { return direction(edges[candidate]) == right; });
    return turn != leaving.end() ? *turn : leaving.front();
}

// The corners of one loop of unit edges, the points where it turns.
Contour corners_of(const std::vector<GridPoint> &loop)
{
    Contour contour;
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
// itself at a corner only, around a hole that the corner opens) as the
// loops between its visits there, which touch at that corner.
std::vector<std::vector<GridPoint>> simple_loops(const std::vector<GridPoint> &loop)
{
    std::vector<std::vector<GridPoint>> loops;
    std::vector<GridPoint> path;
    for (const GridPoint &p : loop) {
        const auto seen = std::find(path.begin(), path.end(), p);
        if (seen != path.end()) {
            loops.emplace_back(seen, path.end());
            path.erase(seen + 1, path.end());
        } else
            path.push_back(p);
    }
    loops.push_back(path);
    return loops;
}

} // namespace

std::vector<Contour> trace_contours(std::span<const std::uint8_t> rows)
{
    const Grid grid(rows);
    std::vector<Edge> edges = boundary_edges(grid);
    const Corners corners(edges, grid.height());
    std::vector<Contour> contours;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        std::vector<GridPoint> loop;
        // Every corner has as many edges arriving as leaving, so the walk
        // comes back to the edge it began with.
        std::size_t at = start;
        do {
            edges[at].used = true;
            loop.push_back(edges[at].from);
            at = next_edge(edges, corners, at);
        } while (at != start);
        const std::vector<std::vector<GridPoint>> loops = simple_loops(loop);
        std::transform(loops.begin(), loops.end(), std::back_inserter(contours), corners_of);
    }
    return contours;
}

} // namespace glyphset_font::opentype
