#include "glyphset_font/core/ega_cut.h"

#include <algorithm>
#include <string>

#include "glyphset_font/core/cell_place.h"

namespace glyphset_font {
namespace {

// The first and last inked line of the cells, or nothing when all are blank.
struct Ink {
    int first = cell_height, last = -1;
    bool any() const { return last >= first; }
    int height() const { return last - first + 1; }
};

Ink ink_of(std::span<const std::uint8_t> cells)
{
    Ink ink;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != 0) {
            const int line = int(i % cell_height);
            ink.first = std::min(ink.first, line);
            ink.last = std::max(ink.last, line);
        }
    return ink;
}

// The shift nearest `wanted` that keeps `ink` in lines 0-13.
int fitted_shift(const Ink &ink, int wanted)
{
    return ink.any() ? std::clamp(wanted, -ink.first, ega_lines - 1 - ink.last) : 0;
}

void move_cell(std::span<std::uint8_t, cell_height> cell, int shift)
{
    std::array<std::uint8_t, cell_height> moved{};
    for (int line = 0; line < cell_height; ++line) {
        const int to = line + shift;
        if (to >= 0 && to < cell_height)
            moved[std::size_t(to)] = cell[std::size_t(line)];
    }
    std::copy(moved.begin(), moved.end(), cell.begin());
}

} // namespace

int ega_shift(const SourceFont &font, Place place)
{
    // The middle of 14 lines; a taller glyph starts at the top and moves
    // up only as far as its ink needs, so that a font already cut for an
    // EGA stays as it is.
    int top = std::max(0, (ega_lines - font.height) / 2);
    if (place == Place::Top)
        top = 0;
    else if (place == Place::Default && font.ascent)
        top = ega_ascent - *font.ascent;
    return top - top_line(font, place);
}

Result<ConvertedFont> cut_for_ega(ConvertedFont font)
{
    const Ink ink = ink_of(font.cells);
    if (ink.any() && ink.height() > ega_lines)
        return FontError::bad("glyphs are inked over " + std::to_string(ink.height()) +
                              " lines, more than the 14 that an EGA shows");
    const int shift = fitted_shift(ink, font.ega_shift);
    for (std::size_t at = 0; at < font.cells.size(); at += cell_height)
        move_cell(std::span<std::uint8_t, cell_height>(font.cells.data() + at, cell_height), shift);
    font.ega_shift = 0;
    return font;
}

std::optional<std::array<std::uint8_t, cell_height>> ega_cell(std::span<const std::uint8_t, cell_height> cell,
                                                              int shift)
{
    const Ink ink = ink_of(cell);
    if (ink.any() && ink.height() > ega_lines)
        return std::nullopt;
    std::array<std::uint8_t, cell_height> out{};
    std::copy(cell.begin(), cell.end(), out.begin());
    move_cell(out, fitted_shift(ink, shift));
    return out;
}

} // namespace glyphset_font
