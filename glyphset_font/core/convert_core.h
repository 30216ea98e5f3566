#pragma once
// The one conversion: recognises the format by content, reads the font,
// fits it into 256 cells of 8x16 in a code page and cuts it for the
// adapter. glyphset-font, its fuzzer and the web page all convert through
// it; the tool hands it the readers of the formats that need its libraries.
#include <cstdint>
#include <span>

#include "glyphset_font/core/converted_font.h"
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// Reads the font in `bytes` as `request` asks (its code page, and from a
// file of several sizes the height of request.lines) and lays it out, cut
// for `cut`. A format whose entry has no reader in the core (one that needs
// the tool's libraries) gives an error of kind NeedsHostTool unless `host`
// holds its reader; a damaged or unknown one, one whose glyphs are
// mostly too wide (refuse_mostly_wide), or one too tall for the cut, an
// error of kind BadInput.
Result<ConvertedFont> convert_core(std::span<const std::uint8_t> bytes, const ReadRequest &request,
                                   Place place = Place::Default, Cut cut = Cut::Vga,
                                   std::span<const HostReader> host = {});

} // namespace glyphset_font
