#pragma once
// What a conversion makes: 256 cells of 8x16 and what the user is told of
// them, with the two choices that shape it (where short glyphs go, and the
// adapter the font is cut for). Every step of the core shares these.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

// Where a glyph shorter than 16 lines goes in its cell. Default is the
// baseline when the format gives one, otherwise the centre.
enum class Place { Default, Top, Centre };

// The adapter the font is cut for: a VGA shows all 16 lines of a cell, an
// EGA in text mode 3 only lines 0-13.
enum class Cut { Vga, Ega };

struct ConvertedFont {
    std::array<std::uint8_t, font_size> cells{}; // 256 glyphs x 16 lines, code 00h first
    std::vector<int> missing_codes;              // codes left blank because the font lacks their character
    std::vector<int> wide_codes;                 // codes left blank because their glyph is wider than 8
    std::vector<int> stand_in_codes;             // codes drawn by the glyph of another character
    int drawn_count = 0;                         // codes given a glyph (but 00h and the spaces)
    int widest = 0;                              // the widest glyph of wide_codes, in pixels
    bool keeps_order = false;                    // the font names no characters: glyph i is at code i
    std::optional<std::string> unknown_charset;  // why it names none, when it names a set the tool lacks
    std::vector<std::string> notes, details;     // the reader's notes, and its words for --verbose
    std::optional<int> code_page;                // the code page the file laid the glyphs out in (CPI)
    int ega_shift = 0;                           // lines the glyphs move to reach their place on an EGA (see ega_cut.h)
    std::optional<std::string> family;           // the family the file names (see source_font.h)
    bool bold = false;
};

} // namespace glyphset_font
