#include "glyphset_font/core/lay_out_font.h"

#include "glyphset_font/core/ega_cut.h"

#include <algorithm>

namespace glyphset_font {
namespace {

// The VGA's own 8x16 font has 12 lines above the baseline; a font that
// gives its ascent is lined up with that.
constexpr int vga_ascent = 12;

// The glyph for `code`, or nothing when the code is blank (a code without a
// character, or a space, that the font has no glyph for). `missing` is set
// when the font lacks it. A glyph the font puts at the code directly comes
// first: it keeps the codes that have no character, and the second of two
// codes that show the same one (CP850's F4h after 14h: both are a pilcrow).
const SourceGlyph *glyph_for_code(const SourceFont &font, const CodePageTable &code_page, int code, bool &missing)
{
    const SourceGlyph *glyph = nullptr;
    if (!font.knows_characters()) {
        if (std::size_t(code) < font.glyphs.size())
            glyph = &font.glyphs[code];
    } else {
        const char32_t ch = code_page[code];
        const auto none = font.glyph_of_char->end();
        auto found = font.direct_entries ? font.glyph_of_char->find(direct_to_font(code)) : none;
        if (found == none && ch != 0)
            found = font.glyph_of_char->find(ch);
        if (found == none && (ch == 0 || ch == U' '))
            return nullptr;
        if (found != none)
            glyph = &font.glyphs[found->second];
    }
    // In a font of mixed widths, a glyph too wide for the cell is as good as none.
    if (glyph == nullptr || glyph->width > cell_width || glyph->rows.empty()) {
        missing = true;
        return nullptr;
    }
    return glyph;
}

} // namespace

int top_line(const SourceFont &font, Place place)
{
    const int spare = cell_height - font.height;
    switch (place) {
    case Place::Top:
        return 0;
    case Place::Centre:
        return spare / 2;
    case Place::Default:
        break;
    }
    if (font.ascent)
        return std::clamp(vga_ascent - *font.ascent, 0, spare);
    return spare / 2;
}

ConvertedFont lay_out_font(const SourceFont &font, const CodePageTable &code_page, Place place)
{
    ConvertedFont out;
    out.ega_shift = ega_shift(font, place);
    const int top = top_line(font, place);
    for (int code = 0; code < glyph_count; ++code) {
        bool missing = false;
        if (const SourceGlyph *glyph = glyph_for_code(font, code_page, code, missing))
            std::copy(glyph->rows.begin(), glyph->rows.end(),
                      out.cells.begin() + std::ptrdiff_t(code) * cell_height + top);
        else if (missing)
            out.missing_codes.push_back(code);
    }
    return out;
}

} // namespace glyphset_font
