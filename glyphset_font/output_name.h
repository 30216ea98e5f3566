#pragma once
// Whether GLYPHSET will take the name of a font that convert writes, by
// the program's own rule (name/check_font_name.h), and the nearest name it
// takes when it will not.
#include <optional>
#include <string>

namespace glyphset_font {

// Nothing when GLYPHSET takes `file_name` (the last part of the output
// path) as it is; otherwise the nearest name it takes: upper case, only
// the characters the rule allows, 8 and 3 long ("my new font.FNT" gives
// "MYNEWFON.FNT").
std::optional<std::string> nearest_glyphset_name(const std::string &file_name);

} // namespace glyphset_font
