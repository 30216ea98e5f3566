#pragma once
// Headerless fonts of 256 glyphs, 8 wide, one byte a line: 2,048 bytes
// (8 lines), 3,584 (14 lines) or 4,096 (16 lines).
#include <cstdint>
#include <span>

#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

Result<SourceFont> read_raw_font(std::span<const std::uint8_t> bytes);

// 2,048, 3,584 or 4,096 bytes: the sizes of a raw font of 8, 14 or 16 lines.
bool is_raw_size(std::size_t size);

} // namespace glyphset_font
