#pragma once
// A code page as the character each of its 256 codes shows; 0 is a blank
// code (00h). Code 20h holds U+0020, the space.
#include <array>

namespace fontconv {

using CodePageTable = std::array<char32_t, 256>;

} // namespace fontconv
