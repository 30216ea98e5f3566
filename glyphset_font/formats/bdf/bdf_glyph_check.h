#pragma once
// The damage in a BDF's glyphs that FreeType lets through: it draws a
// glyph whose BBX line is broken, or whose BITMAP has fewer rows than its
// height, as a blank or cut glyph. bdftopcf refuses such a file, and so
// does the tool, naming the glyph and its line.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

std::optional<FontError> bdf_glyph_damage(std::span<const std::uint8_t> bytes);

// The check's tests of one line (its CR LF end or LF aside), for the BDF
// scan, which makes them in its own pass over the glyphs (bdf_scan.cpp):
// whether the line's first word is `word`;
bool bdf_line_is(std::string_view line, std::string_view word);
// the height of a glyph that a BBX line gives, or nothing when the check
// refuses the line;
std::optional<long long> bdf_bbx_height(std::string_view line);
// and a bitmap's rows among whole lines, each ending in LF: those that hold
// more than a CR.
long long bdf_bitmap_rows(std::string_view lines);

} // namespace glyphset_font
