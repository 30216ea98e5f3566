#pragma once
// GNU Unifont's hex format: one line per character, "CODE:DATA", with 32
// hex digits for an 8x16 glyph or 64 for a 16x16 one.
#include <cstdint>
#include <span>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

// Checks every line, and keeps the glyphs of `wanted`'s characters (the
// first of each).
Result<SourceFont> read_unifont_hex(std::span<const std::uint8_t> bytes, const CodePageTable &wanted);

} // namespace glyphset_font
