#pragma once
// Numbers as upper-case hex digits, as the text formats write them.
#include <string>

namespace glyphset_font {

// `value` in at least `digits` hex digits, zeros before: hex_text(0x263A, 4) is "263A".
inline std::string hex_text(unsigned value, int digits)
{
    std::string out;
    for (; value != 0 || int(out.size()) < digits; value >>= 4)
        out.insert(out.begin(), "0123456789ABCDEF"[value & 0xF]);
    return out;
}

} // namespace glyphset_font
