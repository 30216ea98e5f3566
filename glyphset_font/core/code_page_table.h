#pragma once
// A code page as the character each of its 256 codes shows; 0 is a code
// with no character (00h, and any the code page leaves undefined). Code 20h
// holds U+0020, the space.
#include <array>

namespace glyphset_font {

using CodePageTable = std::array<char32_t, 256>;

// The Linux console shows U+F000+n as the font's glyph n, whatever the
// code page: a code without a character of its own is named that way.
constexpr char32_t direct_to_font(int code)
{
    return char32_t(0xF000 + code);
}

} // namespace glyphset_font
