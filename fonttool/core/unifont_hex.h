#pragma once
// GNU Unifont's hex format: one line per character, "CODE:DATA", with 32
// hex digits for an 8x16 glyph or 64 for a 16x16 one.
#include <cstdint>
#include <span>

#include "fonttool/core/font_error.h"
#include "fonttool/core/source_font.h"

namespace fontconv {

Result<SourceFont> read_unifont_hex(std::span<const std::uint8_t> bytes);

} // namespace fontconv
