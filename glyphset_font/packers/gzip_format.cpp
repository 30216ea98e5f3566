// gzip around any other format (Debian ships console and X11 fonts so);
// the host unpacks it through zlib and reads what is inside.
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {

const FormatEntry gzip_format = {
    .format = FontFormat::Gzip,
    .name = "gzip",
    .signature = [](std::span<const std::uint8_t> b) { return starts_with(b, "\x1f\x8b"); },
    .takes_any_code_page = true,
};

} // namespace glyphset_font
