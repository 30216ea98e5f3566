#pragma once
// The tables of the OpenType fonts the tool writes, one builder each. The
// font has 257 glyphs: glyph 0 is .notdef, glyph 1 + n the cell of code n.
// One pixel is 64 units and the em 16 pixels, so that every edge of a
// cell's pixels lies on a whole unit; 12 pixels stand above the baseline
// and 4 below it, as in the VGA's own font.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "glyphset_font/core/source_font.h"
#include "glyphset_font/formats/opentype/sfnt_bytes.h"

namespace glyphset_font::opentype {

constexpr int units_per_pixel = 64;
constexpr int units_per_em = cell_height * units_per_pixel; // 1,024
constexpr int ascent_pixels = 12, descent_pixels = cell_height - ascent_pixels;
constexpr int glyphs = glyph_count + 1;

constexpr int glyph_of_code(int code)
{
    return code + 1;
}

// The character cmap maps to each code's glyph; 0 for none.
using CodeCharacters = std::array<char32_t, glyph_count>;

// A box in font units, x to the right and y up from the baseline.
struct Box {
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

// What the metrics tables say of the glyphs' outlines (all zero without).
struct OutlineFacts {
    int max_points = 0, max_contours = 0;
    bool long_offsets = false;              // loca of 32-bit offsets
    std::optional<Box> box;                 // of all the outlines, when there are any
    std::array<int, glyphs> left_bearing{}; // each glyph's leftmost x
};

// A strike of bitmaps: 256 cells of `lines` lines in 16-line cells, `ascent`
// of them above the baseline.
struct Strike {
    const std::array<std::uint8_t, font_size> *cells;
    int lines, ascent;
};

Bytes cmap_table(const CodeCharacters &characters);
Bytes post_table(const CodeCharacters &characters);
Bytes name_table(const std::string &family, const std::string &face);

Bytes head_table(const Box &ink, bool long_offsets);
Bytes hhea_table(const Box &ink);
Bytes hmtx_table(const OutlineFacts &outlines);
Bytes maxp_table(const OutlineFacts &outlines);
Bytes os2_table(const CodeCharacters &characters, const std::array<std::uint8_t, font_size> &cells);

struct BitmapTables {
    Bytes eblc, ebdt;
};
BitmapTables bitmap_tables(std::span<const Strike> strikes);

struct OutlineTables {
    Bytes glyf, loca;
    OutlineFacts facts;
};
Bytes prep_table();

// .notdef's outline, and those of `cells` unless it is nullptr (a font of
// bitmaps, whose glyf holds .notdef alone).
OutlineTables outline_tables(const std::array<std::uint8_t, font_size> *cells);

// The box of all the ink of `cells`, in font units, and that of the
// outlines too: head's box holds every glyph, .notdef's included.
Box ink_box(const std::array<std::uint8_t, font_size> &cells, const std::optional<Box> &outlines);

} // namespace glyphset_font::opentype
