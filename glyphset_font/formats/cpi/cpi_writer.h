#pragma once
// Writes a CPI of the FONT kind, as MS-DOS's DISPLAY.SYS and DOSBox's KEYB
// read it: one code page or several, each with its 8x16 font and, when
// given, an 8x14 font (the EGA cut) and an 8x8 font. A note says which
// sizes it lacks.
#include <span>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// One code page of the file and its fonts, as FontToWrite holds them.
struct CpiPageToWrite {
    int code_page_number = 437;
    const std::array<std::uint8_t, font_size> *cells = nullptr;
    const std::array<std::uint8_t, font_size> *ega_cells = nullptr;         // lines 0-13 of each cell
    const std::array<std::uint8_t, small_font_size> *small_cells = nullptr; // an 8x8 font
};

Result<WrittenFont> write_cpi(const FontToWrite &font);

// A CPI of the code pages in the order given; refused when a code page
// comes twice or there is none.
Result<WrittenFont> write_cpi_pages(std::span<const CpiPageToWrite> pages);

} // namespace glyphset_font
