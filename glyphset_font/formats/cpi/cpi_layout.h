#pragma once
// The layout of DOS code-page information files (CPI): code pages, each
// with screen fonts of several sizes. There are three kinds of header:
// FONT (MS-DOS, PC-DOS, FreeDOS), FONT.NT (Windows NT: a code page entry's
// pointers count from that entry) and DRFONT (DR-DOS: the glyphs of each
// size are kept once for all code pages, which index them). A .cp file
// holds one code page's entry of a FONT file: its header and its fonts.
// Every pointer and count comes from whoever made the file: each is
// checked against the file before it is followed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// The layout's constants, for the reader and the writer alike.
namespace cpi {

// The file's first 8 bytes: FONT, FONT.NT and DRFONT.
inline constexpr std::string_view font_id = "\xff"
                                            "FONT   ",
                                  font_nt_id = "\xff"
                                               "FONT.NT",
                                  drfont_id = "\x7f"
                                              "DRFONT ";
// The file's header (its pointer to the font information header at 19),
// a code page's entry, a font data header, and a font's header.
inline constexpr std::uint64_t file_header_size = 23, entry_header_size = 28, info_header_size = 6,
                               font_header_size = 6;
inline constexpr std::uint64_t info_pointer_at = 19;
inline constexpr unsigned screen_device = 1;
inline constexpr unsigned plain_fonts = 1,
                          indexed_fonts = 2; // a code page's fonts: FONT's own glyphs, DRFONT's indexes

} // namespace cpi

struct CpiFont {
    int height = 0, width = 0, count = 0; // lines, pixels, characters
    std::uint64_t glyphs_at = 0;          // FONT: the first glyph; the others follow, `height` bytes each
    // DRFONT: a table of one word a character, the glyph's number among
    // the glyphs of this height, which start at `glyphs_at`.
    std::optional<std::uint64_t> index_at;
};

struct CpiCodePage {
    int number = 0;
    std::string device; // "EGA", without the blanks that pad it
    bool screen = true; // false: a printer's entry, which holds no screen fonts
    std::vector<CpiFont> fonts;
};

enum class CpiKind { Font, FontNt, DrFont, CodePageEntry };

struct CpiLayout {
    CpiKind kind = CpiKind::Font;
    std::vector<CpiCodePage> code_pages;
};

// The three kinds of CPI file, and a .cp file.
Result<CpiLayout> read_cpi_layout(std::span<const std::uint8_t> bytes);
Result<CpiLayout> read_cp_layout(std::span<const std::uint8_t> bytes);

// The `height` bytes of character `code` of `font` (an 8-wide font of the
// layout read from `bytes`), or nothing when a DRFONT index points outside
// the file.
std::optional<std::span<const std::uint8_t>> cpi_glyph(std::span<const std::uint8_t> bytes, const CpiFont &font,
                                                       int code);

} // namespace glyphset_font
