#pragma once
// Linux console fonts: PSF1 (256 or 512 glyphs, 8 wide) and PSF2, each
// with or without a table of the Unicode characters of every glyph.
#include <cstdint>
#include <span>

#include "fonttool/core/font_error.h"
#include "fonttool/core/source_font.h"

namespace fontconv {

Result<SourceFont> read_psf1(std::span<const std::uint8_t> bytes);
Result<SourceFont> read_psf2(std::span<const std::uint8_t> bytes);

} // namespace fontconv
