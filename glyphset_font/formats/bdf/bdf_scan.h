#pragma once
// A BDF cut down to the glyphs a conversion can use, before FreeType
// parses it: FreeType reads every glyph of a file (57,000 of Unifont's) to
// use 256 of them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

// The BDF with its header and only the glyphs encoded 0-255 or as a
// character of `code_page` (every glyph the reader can ask FreeType for,
// whatever the font's character set), its CHARS count made theirs.
// Nothing when `bytes` is no BDF whose glyph blocks the scan can follow
// (FreeType then reads the file whole, and says what is wrong with it),
// when every glyph is kept, or when GLYPHSET_FONT_WHOLE_BDF is set in the
// environment, which the test of the scan against the whole file sets.
std::optional<std::vector<std::uint8_t>> wanted_bdf_glyphs(std::span<const std::uint8_t> bytes,
                                                           const CodePageTable &code_page);

} // namespace glyphset_font
