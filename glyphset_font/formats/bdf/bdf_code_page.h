#pragma once
// A BDF that names the code page of its codes (_GLYPHSET_CODE_PAGE, as the
// tool writes them): its unencoded glyphs (ENCODING -1 with the code after
// it) go back to their codes when it is read in that code page.
#include <cstdint>
#include <span>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// Reads a BDF through FreeType, which leaves unencoded glyphs out: for a
// BDF of the code page asked, each is first given the character U+F000 +
// its code, which the layout then puts at that code.
Result<SourceFont> read_bdf_font(std::span<const std::uint8_t> bytes, const ReadRequest &request);

} // namespace glyphset_font
