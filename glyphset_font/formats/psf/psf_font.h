#pragma once
// Linux console fonts: PSF1 (256 or 512 glyphs, 8 wide) and PSF2, each
// with or without a table of the Unicode characters of every glyph.
#include <cstdint>
#include <span>

#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

Result<SourceFont> read_psf1(std::span<const std::uint8_t> bytes);
Result<SourceFont> read_psf2(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
