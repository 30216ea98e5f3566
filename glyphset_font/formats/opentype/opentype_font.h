#pragma once
// OpenType and TrueType fonts: their bitmap strikes, through FreeType.
#include <cstdint>
#include <span>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// The strike whose cell is 8x16, or for an EGA (request.lines 14) its 8x14
// strike when the font has one. Without such a strike, the nearest one
// that fits the cell, with a note naming it. A font without strikes, or
// none of whose strikes fits, is refused.
Result<SourceFont> read_opentype_font(std::span<const std::uint8_t> bytes, const ReadRequest &request);

} // namespace glyphset_font
