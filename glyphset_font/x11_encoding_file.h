#pragma once
// Debian's X11 encoding files (xfonts-encodings,
// /usr/share/fonts/X11/encodings/*.enc.gz): for the character sets glibc's
// iconv lacks, the Unicode character of each byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

// The "unicode" mapping of an encoding file's text. Codes it does not name
// stay themselves, as X11 reads them, unless UNDEFINE takes them out.
// Nothing when the file has no such mapping.
std::optional<CodePageTable> read_x11_encoding(std::string_view text);

// The set named `name` (lower-case, "dec-special"), found through the
// folder's encodings.dir; nothing when no file has it.
std::optional<CodePageTable> x11_encoding_characters(const std::string &name,
                                                     const std::string &folder = "/usr/share/fonts/X11/encodings");

} // namespace glyphset_font
