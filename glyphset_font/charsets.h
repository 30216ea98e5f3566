#pragma once
// The character sets that X11 and Windows bitmap fonts name, as the
// Unicode character of each of their bytes.
#include <optional>
#include <string>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

struct Charset {
    std::string name;                     // as the font names it: "ibm-cp437", "Windows charset 204"
    bool unicode = false;                 // the font's codes are Unicode characters
    std::optional<CodePageTable> of_byte; // else the character of each byte; nothing when the set is unknown

    bool known() const { return unicode || of_byte.has_value(); }
};

// An X11 font's CHARSET_REGISTRY and CHARSET_ENCODING (and its
// FAMILY_NAME, which tells an Adobe Symbol font's "fontspecific" set),
// through glibc's iconv, else Debian's X11 encoding files.
Charset x11_charset(const std::string &registry, const std::string &encoding, const std::string &family);

// A Windows FNT header's charset byte, through iconv; OEM (255) as code
// page 437 with the symbols the adapter shows for its control codes.
Charset windows_charset(int charset);

// The iconv name of an X11 character set (lower-case
// "registry-encoding"), or nothing for one iconv does not have.
std::optional<std::string> iconv_name_of_x11(const std::string &x11_name);

} // namespace glyphset_font
