#pragma once
// Which codes a file keyed by Unicode can name by their character.
#include <array>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

// True for each code that has a character which no earlier code shows: a
// character named twice would lead back to the first code's glyph only.
std::array<bool, 256> codes_named_by_character(const CodePageTable &code_page);

} // namespace glyphset_font
