#pragma once
// The glyphs of a face that FreeType opened, rendered as bitmaps and fitted
// into the rows of a source font: the part of the FreeType reader that
// works on pixels.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

// One rendered glyph: its bitmap relative to the baseline.
struct Bitmap {
    int left = 0, top = 0, width = 0, rows = 0; // top: lines above the baseline
    std::vector<std::uint8_t> bits;             // width x rows, 0 or 1
};

// The characters wanted, each with the font's code for it, in the order
// of the characters, each once.
using WantedCodes = std::vector<std::pair<char32_t, FT_ULong>>;

// The glyphs rendered, in the order of their characters, and the lines
// their ink needs above and below the baseline: the font's ascent and
// descent, or more if a glyph reaches out.
struct Rendered {
    std::vector<std::pair<char32_t, Bitmap>> bitmaps;
    int above = 0, below = 0, widest = 0;
};

// The glyphs of `wanted`, rendered; `bitmaps_only` refuses one that
// FreeType would draw from an outline.
Rendered render_all(FT_Face face, const WantedCodes &wanted, bool bitmaps_only);

// One glyph in rows of the font's height (`above` of them over the baseline).
SourceGlyph source_glyph(const Bitmap &bitmap, int height, int above);

// The refusal of a font none of whose glyphs fits in 8 columns.
std::optional<FontError> refuse_wide_font(const Rendered &rendered, int height);

} // namespace glyphset_font
