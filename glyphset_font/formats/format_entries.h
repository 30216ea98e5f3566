#pragma once
// The entry of each format, defined in the format's own file; only the
// format table (font_format.cpp) and the compressors' (packer_table.cpp)
// put them together.
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

extern const FormatEntry psf1_format, psf2_format; // psf/psf_font.cpp
extern const FormatEntry unifont_hex_format;       // hex/unifont_hex.cpp
extern const FormatEntry raw_format;               // raw_font.cpp
extern const FormatEntry cpi_format, cp_format;    // cpi/cpi_format.cpp: DOS code-page files, and one entry of one
extern const FormatEntry cpx_format;               // cpi/cpx_format.cpp: a CPI packed by UPX
// Recognised here, read by the host through FreeType (freetype/).
extern const FormatEntry bdf_format;      // bdf/bdf_format.cpp
extern const FormatEntry pcf_format;      // pcf_format.cpp
extern const FormatEntry fon_format;      // windows_font_format.cpp: an NE/PE file of FNT resources
extern const FormatEntry fnt_format;      // windows_font_format.cpp: a bare FNT resource
extern const FormatEntry opentype_format; // opentype/opentype_format.cpp
// Written only (formats/opentype/opentype_writer.cpp): read back as OpenType.
extern const FormatEntry otb_format, ttf_format;

// The compressors, which packers/packer_table.cpp puts together; the host
// unpacks them through zlib, liblzma and libbz2 (packers/unpack.cpp).
extern const FormatEntry gzip_format;  // packers/gzip_format.cpp
extern const FormatEntry xz_format;    // packers/xz_format.cpp
extern const FormatEntry bzip2_format; // packers/bzip2_format.cpp

} // namespace glyphset_font
