#pragma once
// The converter without external libraries: reads PSF1, PSF2, Unifont hex
// and raw 8-wide fonts from memory and fits them into 256 cells of 8x16.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/font_error.h"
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

// Reads the font in `bytes` (any format the core knows) and lays it out in
// `code_page`, cut for `cut`. A BDF, PCF, FON/FNT or gzip file gives an
// error of kind NeedsHostTool; a damaged or unknown one, one whose glyphs
// are mostly too wide (refuse_mostly_wide), or one too tall for the cut, an
// error of kind BadInput.
// `code_page_number` picks the code page of a file that holds several (CPI).
Result<ConvertedFont> convert_core(std::span<const std::uint8_t> bytes, const CodePageTable &code_page,
                                   Place place = Place::Default, Cut cut = Cut::Vga,
                                   std::optional<int> code_page_number = std::nullopt);

} // namespace glyphset_font
