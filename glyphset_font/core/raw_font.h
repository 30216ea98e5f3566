#pragma once
// Headerless fonts of 256 glyphs, 8 wide, one byte a line: 2,048 bytes
// (8 lines), 3,584 (14 lines) or 4,096 (16 lines).
#include <cstdint>
#include <span>

#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

Result<SourceFont> read_raw_font(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
