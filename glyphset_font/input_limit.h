#pragma once
// How much font data the tool takes in, from a file or out of gzip.
#include <cstddef>

namespace glyphset_font {

// Unifont's PCF, the largest font Debian ships, is under 6 MB unpacked: this
// leaves room for any real font and stops a device or a gzip bomb that never
// ends.
constexpr std::size_t largest_font_input = std::size_t(256) << 20;

} // namespace glyphset_font
