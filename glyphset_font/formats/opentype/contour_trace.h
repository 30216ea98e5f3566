#pragma once
// A cell's ink as closed rectilinear contours, for TrueType outlines.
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

} // namespace glyphset_font::opentype
