// X11's text format for bitmap fonts; the host reads it through FreeType,
// and the core writes it (bdf_writer.cpp).
#include "glyphset_font/core/bdf_writer.h"
#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/signature.h"

namespace glyphset_font {

const FormatEntry bdf_format = {
    FontFormat::Bdf, "BDF",     [](std::span<const std::uint8_t> b) { return starts_with(b, "STARTFONT"); },
    nullptr,         write_bdf, ".bdf"};

} // namespace glyphset_font
