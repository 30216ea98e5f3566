#pragma once
// The cut of a font for an EGA: text mode 3 there shows lines 0-13 of each
// 16-line cell, so every glyph must lie in those 14 lines.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "glyphset_font/core/converted_font.h"
#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

constexpr int ega_lines = 14;
// The EGA's own 8x14 font has 11 lines above the baseline, one fewer than
// the VGA's 8x16.
constexpr int ega_ascent = 11;

// How many lines a font's glyphs move from their place in a VGA cell (as
// lay_out_font puts them) to where an EGA wants them: the baseline where
// the EGA's own 8x14 font has it, or the middle or top of 14 lines.
int ega_shift(const SourceFont &font, Place place);

// The whole font moved by one shift, as near to font.ega_shift as keeps
// the ink of every glyph in lines 0-13. A font whose ink spans more than
// 14 lines is refused with that height.
Result<ConvertedFont> cut_for_ega(ConvertedFont font);

// One cell moved by `shift`, as near to it as keeps its ink in lines 0-13;
// nothing when its ink spans more than 14 lines.
std::optional<std::array<std::uint8_t, cell_height>> ega_cell(std::span<const std::uint8_t, cell_height> cell,
                                                              int shift);

} // namespace glyphset_font
