#pragma once
// The entry of each format, defined in the format's own file; only the
// format table (font_format.cpp) puts them together.
#include "glyphset_font/core/font_format.h"

namespace glyphset_font {

extern const FormatEntry psf1_format, psf2_format; // psf_font.cpp
extern const FormatEntry unifont_hex_format;       // unifont_hex.cpp
extern const FormatEntry raw_format;               // raw_font.cpp
extern const FormatEntry cpi_format, cp_format;    // cpi_format.cpp: DOS code-page files, and one entry of one
extern const FormatEntry cpx_format;               // cpx_format.cpp: a CPI packed by UPX
// Recognised here, read by the host through FreeType (freetype_font.cpp)
// and zlib (gzip_input.cpp).
extern const FormatEntry bdf_format;  // bdf_format.cpp
extern const FormatEntry pcf_format;  // pcf_format.cpp
extern const FormatEntry fon_format;  // windows_font_format.cpp: an NE/PE file of FNT resources
extern const FormatEntry fnt_format;  // windows_font_format.cpp: a bare FNT resource
extern const FormatEntry gzip_format; // gzip_format.cpp

// Unpacked by the host through liblzma (xz_input.cpp) and libbz2
// (bzip2_input.cpp); OpenType's bitmap strikes read through FreeType
// (opentype_font.cpp).
extern const FormatEntry xz_format;       // xz_format.cpp
extern const FormatEntry bzip2_format;    // bzip2_format.cpp
extern const FormatEntry opentype_format; // opentype_format.cpp
// Written only (formats/opentype/opentype_writer.cpp): read back as OpenType.
extern const FormatEntry otb_format, ttf_format;

} // namespace glyphset_font
