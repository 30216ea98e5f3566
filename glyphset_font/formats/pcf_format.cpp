// X11's compiled bitmap fonts; the host reads them through FreeType.
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {

const FormatEntry pcf_format = {
    .format = FontFormat::Pcf,
    .name = "PCF",
    .signature =
        [](std::span<const std::uint8_t> b) {
            return starts_with(b, "\x01"
                                  "fcp");
        },
};

} // namespace glyphset_font
