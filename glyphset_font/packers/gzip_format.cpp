// gzip around any other format (Debian ships console and X11 fonts so);
// the host unpacks it through zlib and reads what is inside.
#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/signature.h"

namespace glyphset_font {

const FormatEntry gzip_format = {FontFormat::Gzip,
                                 "gzip",
                                 [](std::span<const std::uint8_t> b) { return starts_with(b, "\x1f\x8b"); },
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 false,
                                 true};

} // namespace glyphset_font
