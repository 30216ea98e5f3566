// X11's compiled bitmap fonts; the host reads them through FreeType.
#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/signature.h"

namespace glyphset_font {

const FormatEntry pcf_format = {FontFormat::Pcf, "PCF",
                                [](std::span<const std::uint8_t> b) {
                                    return starts_with(b, "\x01"
                                                          "fcp");
                                },
                                nullptr, nullptr};

} // namespace glyphset_font
