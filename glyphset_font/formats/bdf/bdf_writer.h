#pragma once
// Writes a BDF of 256 glyphs of 8x16 that bdftopcf takes and FreeType
// reads: named by the family written (-GLYPHSET-family-weight-R-Normal--
// 16-...), each glyph encoded by its Unicode character (ISO10646-1), the
// code page named in the property _GLYPHSET_CODE_PAGE. A code without a
// character, or whose character an earlier code shows, is an unencoded
// glyph, which the tool's own reader puts back at its code: ENCODING -1,
// then U+F000 + the code, the Linux console's direct-to-font range (X11's
// bdftopcf takes that second number for the glyph's character: the code
// itself would put CP850's second pilcrow, F4h, on U+00F4, ô).
#include <string>
#include <string_view>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// The property that names the code page of a BDF's codes.
inline constexpr const char *bdf_code_page_property = "_GLYPHSET_CODE_PAGE";

// The characters that an XLFD field cannot hold: the dash between fields,
// the wildcards, and the quote that ends a BDF string.
constexpr bool xlfd_refuses(char c)
{
    return c == '-' || c == '*' || c == '?' || c == ',' || c == '"';
}

// The family as the BDF names it (FAMILY_NAME and its XLFD): printable
// ASCII, a character an XLFD refuses made a space; "GLYPHSET" for none.
std::string xlfd_family(std::string_view name);

Result<WrittenFont> write_bdf(const FontToWrite &font);

} // namespace glyphset_font
