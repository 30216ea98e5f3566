#pragma once
// Numbers as upper-case hex digits, as the text formats write them.
#include <algorithm>
#include <string>

namespace glyphset_font {

// `value` in at least `digits` hex digits, zeros before: hex_text(0x263A, 4) is "263A".
inline std::string hex_text(unsigned value, int digits)
{
    int length = 1;
    for (unsigned rest = value >> 4; rest != 0; rest >>= 4)
        ++length;
    std::string out(std::size_t(std::max(length, digits)), '0');
    for (auto at = out.rbegin(); value != 0; value >>= 4) // the last digit first, each written in its place
        *at++ = "0123456789ABCDEF"[value & 0xF];
    return out;
}

} // namespace glyphset_font
