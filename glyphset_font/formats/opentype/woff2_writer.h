#pragma once
// WOFF2, for web pages: the TTF packed by libwoff (Brotli). Only the host
// tool writes it; the WebAssembly core goes without the library.
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

extern const FormatEntry woff2_format;

} // namespace glyphset_font
