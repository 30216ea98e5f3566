#pragma once
// A cell's ink as closed rectilinear contours, for TrueType outlines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glyphset_font::opentype {

// A corner of the pixel grid: x from the cell's left edge, y up from the
// bottom edge of its lowest line, in pixels.
struct GridPoint {
    int x, y;
    bool operator==(const GridPoint &) const = default;
};

// One closed contour, by its corners only (no two in a row on one line).
using Contour = std::vector<GridPoint>;

// The contours around the ink of `rows` (one byte a line, bit 7 leftmost,
// the top line first). Each keeps the ink on its right: outer contours run
// clockwise and holes counter-clockwise, as TrueType fills them. Pixels
// that meet only at a corner stay apart: each contour turns back into its
// own ink there, so contours touch at that point and never cross, and no
// contour passes a point twice.
std::vector<Contour> trace_contours(std::span<const std::uint8_t> rows);

// The same, for cell after cell: the tracer keeps its working lists from
// one cell to the next, so that a font's cells do not each make them anew.
class ContourTracer {
public:
    ContourTracer();
    ~ContourTracer();
    std::vector<Contour> trace(std::span<const std::uint8_t> rows);

private:
    struct Edge;
    void take_lines(std::span<const std::uint8_t> rows);
    bool ink(int x, int y) const;
    void find_edges();
    std::size_t next_edge(std::size_t at) const;
    void split_loop(std::vector<Contour> &contours);
    void forget(std::size_t kept);

    int height_ = 0;
    std::vector<std::uint16_t> lines_;
    std::vector<Edge> edges_;
    std::vector<std::array<std::int16_t, 4>> leaving_; // by corner, the edge leaving it in each heading
    std::vector<int> place_;                           // by corner, where it stands on the path, or -1
    std::vector<GridPoint> loop_, path_;
};

} // namespace glyphset_font::opentype
