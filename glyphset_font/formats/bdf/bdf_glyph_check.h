#pragma once
// The damage in a BDF's glyphs that FreeType lets through: it draws a
// glyph whose BBX line is broken, or whose BITMAP has fewer rows than its
// height, as a blank or cut glyph. bdftopcf refuses such a file, and so
// does the tool, naming the glyph and its line.
#include <cstdint>
#include <optional>
#include <span>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

std::optional<FontError> bdf_glyph_damage(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
