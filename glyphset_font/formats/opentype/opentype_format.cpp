// OpenType and TrueType fonts (sfnt files). Only their bitmap strikes can
// become a GLYPHSET font; the host reads them through FreeType.
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

// The sfnt version: 1.0 for TrueType outlines or bitmaps only (Debian's
// .otb files), "true" for old Apple files, "OTTO" for CFF outlines, and
// "ttcf" for a collection of faces, of which the first is read.
bool is_sfnt(std::span<const std::uint8_t> bytes)
{
    using namespace std::string_view_literals;
    return starts_with(bytes, "\0\1\0\0"sv) || starts_with(bytes, "true") || starts_with(bytes, "OTTO") ||
           starts_with(bytes, "ttcf");
}

} // namespace

const FormatEntry opentype_format = {.format = FontFormat::OpenType, .name = "OpenType", .signature = is_sfnt};

} // namespace glyphset_font
