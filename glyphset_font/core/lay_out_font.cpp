#include "glyphset_font/core/lay_out_font.h"

#include <algorithm>

#include "glyphset_font/core/cell_place.h"
#include "glyphset_font/core/ega_cut.h"

namespace glyphset_font {
namespace {

// Letters of the Latin, Greek and Cyrillic scripts; a console font shares
// one glyph between letters that look alike (A and Cyrillic A), which is
// no stand-in.
bool is_letter(char32_t ch)
{
    return (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
           (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7) || (ch >= 0x370 && ch <= 0x52F);
}

bool is_space(char32_t ch)
{
    return ch == U' ' || ch == 0xA0 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x202F;
}

// True when `ch` reaches its glyph only through a table entry it shares
// with `own`, the glyph's own character, and looks different from it (as
// a double frame drawn by a single one).
bool is_stand_in(char32_t ch, char32_t own)
{
    return own != 0 && own != ch && !(is_letter(ch) && is_letter(own)) && !(is_space(ch) && is_space(own));
}

enum class Outcome { Blank, Drawn, StandIn, Missing, Wide };

// The glyph for `code` and what it is: drawn (by the character's own glyph
// or a stand-in), too wide, missing, or blank (a code without a character,
// or a space, that the font has no glyph for). A glyph the font puts at
// the code directly comes first: it keeps the codes that have no
// character, and the second of two codes that show the same one (CP850's
// F4h after 14h: both are a pilcrow).
const SourceGlyph *glyph_for_code(const SourceFont &font, const CodePageTable &code_page, int code, Outcome &outcome)
{
    const SourceGlyph *glyph = nullptr;
    outcome = Outcome::Drawn;
    if (!font.knows_characters()) {
        if (std::size_t(code) < font.glyphs.size())
            glyph = &font.glyphs[code];
    } else {
        const char32_t ch = code_page[code];
        const auto none = font.glyph_of_char->end();
        auto found = font.direct_entries ? font.glyph_of_char->find(direct_to_font(code)) : none;
        if (found == none && ch != 0) {
            found = font.glyph_of_char->find(ch);
            if (found != none && found->second < font.own_char.size() && is_stand_in(ch, font.own_char[found->second]))
                outcome = Outcome::StandIn;
        }
        if (found == none && (ch == 0 || ch == U' ')) {
            outcome = Outcome::Blank;
            return nullptr;
        }
        if (found != none)
            glyph = &font.glyphs[found->second];
    }
    if (glyph == nullptr) {
        outcome = Outcome::Missing;
        return nullptr;
    }
    // In a font of mixed widths, a glyph too wide for the cell is left out.
    if (glyph->width > cell_width) // a space needs no ink: its cell stays blank
        outcome = is_space(code_page[code]) && font.knows_characters() ? Outcome::Blank : Outcome::Wide;
    else if (glyph->rows.empty())
        outcome = Outcome::Missing;
    return glyph;
}

// The codes that count when a font's glyphs are weighed: all but 00h and
// the spaces.
bool is_printable(const CodePageTable &code_page, int code)
{
    return code != 0 && !is_space(code_page[code]);
}

} // namespace

ConvertedFont lay_out_font(const SourceFont &font, const CodePageTable &code_page, Place place)
{
    ConvertedFont out;
    out.ega_shift = ega_shift(font, place);
    out.keeps_order = !font.knows_characters() && !font.code_page;
    out.unknown_charset = font.unknown_charset;
    out.notes = font.notes;
    out.details = font.details;
    out.code_page = font.code_page;
    out.family = font.family;
    out.bold = font.bold;
    const int top = top_line(font, place);
    for (int code = 0; code < glyph_count; ++code) {
        Outcome outcome = Outcome::Blank;
        const SourceGlyph *glyph = glyph_for_code(font, code_page, code, outcome);
        if (outcome == Outcome::Drawn || outcome == Outcome::StandIn) {
            std::copy(glyph->rows.begin(), glyph->rows.end(),
                      out.cells.begin() + std::ptrdiff_t(code) * cell_height + top);
            if (is_printable(code_page, code))
                ++out.drawn_count;
        }
        if (outcome == Outcome::Missing) {
            out.missing_codes.push_back(code);
        } else if (outcome == Outcome::StandIn) {
            out.stand_in_codes.push_back(code);
        } else if (outcome == Outcome::Wide) {
            out.wide_codes.push_back(code);
            out.widest = std::max(out.widest, glyph->width);
        }
    }
    return out;
}

} // namespace glyphset_font
