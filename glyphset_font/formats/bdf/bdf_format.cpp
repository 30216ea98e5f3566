// X11's text format for bitmap fonts; the host reads it through FreeType,
// and the core writes it (bdf_writer.cpp).
#include "glyphset_font/formats/bdf/bdf_writer.h"
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {

const FormatEntry bdf_format = {
    .format = FontFormat::Bdf,
    .name = "BDF",
    .signature = [](std::span<const std::uint8_t> b) { return starts_with(b, "STARTFONT"); },
    .read = nullptr, // read_bdf_font (bdf_code_page.cpp), through FreeType
    .write = write_bdf,
    .extension = ".bdf",
    .names_glyphs = "the BDF's ENCODING lines name them",
};

} // namespace glyphset_font
