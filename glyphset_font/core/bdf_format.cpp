// X11's text format for bitmap fonts; the host reads it through FreeType.
#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/signature.h"

namespace glyphset_font {

const FormatEntry bdf_format = {FontFormat::Bdf, "BDF",
                                [](std::span<const std::uint8_t> b) { return starts_with(b, "STARTFONT"); }, nullptr,
                                nullptr};

} // namespace glyphset_font
