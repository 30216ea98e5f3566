#pragma once
// Writes a converted font as a PSF2 with a Unicode table, so that the Linux
// console can load the same glyphs.
#include <cstdint>
#include <vector>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

// Code c's glyph is mapped to code_page[c]; a code whose character is 0
// gets no entry.
std::vector<std::uint8_t> psf2_with_table(const std::array<std::uint8_t, font_size> &cells,
                                          const CodePageTable &code_page);

} // namespace glyphset_font
