#pragma once
// A font as read from its file, before it is fitted to the adapter's cells.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyphset_font {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
constexpr int glyph_count = 256;
constexpr std::size_t font_size = std::size_t(glyph_count) * cell_height;

struct SourceGlyph {
    int width = 0;                  // in pixels; one wider than the cell cannot be used
    std::vector<std::uint8_t> rows; // one byte per line, bit 7 leftmost; empty when too wide
};

struct SourceFont {
    int height = 0;            // lines of every glyph
    std::optional<int> ascent; // lines above the baseline, when the format gives it
    std::vector<SourceGlyph> glyphs;
    // The glyph for each character, when the font says which character each
    // glyph shows. Without it, glyph i belongs at code i.
    std::optional<std::unordered_map<char32_t, std::size_t>> glyph_of_char;
    // A Linux console font's table, where U+F000+n puts a glyph at code n
    // directly, whatever the code page. (Elsewhere, as in a BDF or a hex
    // file, U+F000-U+F0FF are private characters like any other.)
    bool direct_entries = false;
    // A console font's table can name several characters for one glyph;
    // the first is the glyph's own, the others are drawn by a stand-in.
    // Empty for formats that give each character its own glyph.
    std::vector<char32_t> own_char;
    // The character set the font names when the tool does not know it:
    // its glyphs then stay in their own order.
    std::optional<std::string> unknown_charset;
    // A file of code pages (CPI) lays its glyphs out by the code page's
    // number: glyph i is at code i of that code page, which needs no table.
    std::optional<int> code_page;
    // What the reader tells the user besides errors (one line each), and
    // what it tells with --verbose only.
    std::vector<std::string> notes, details;
    // The family and weight the file names, in the formats that name them
    // (BDF, PCF, FON, OpenType), as "Terminus" and bold.
    std::optional<std::string> family;
    bool bold = false;

    bool knows_characters() const { return glyph_of_char.has_value(); }
};

} // namespace glyphset_font
