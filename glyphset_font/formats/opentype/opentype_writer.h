#pragma once
// The OpenType fonts the tool writes: an OTB of bitmap strikes alone, and a
// TTF of the same strikes with each glyph's pixels as outlines too. Both
// come from one set of tables (opentype_tables.h).
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

enum class OpenTypeKind { Bitmaps, Outlines };

// Their entries in the table of formats (otb_format, ttf_format) are
// declared with the others in format_entries.h.
Result<WrittenFont> write_opentype(const FontToWrite &font, OpenTypeKind kind);

} // namespace glyphset_font
