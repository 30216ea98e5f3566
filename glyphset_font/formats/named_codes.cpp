#include "glyphset_font/formats/named_codes.h"

#include <algorithm>
#include <utility>

namespace glyphset_font {

std::array<bool, 256> codes_named_by_character(const CodePageTable &code_page)
{
    // The first code of each character, found in a sorted copy of the page.
    std::array<std::pair<char32_t, int>, 256> by_char{};
    for (int code = 0; code < 256; ++code)
        by_char[code] = {code_page[code], code};
    std::sort(by_char.begin(), by_char.end());
    std::array<bool, 256> named{};
    for (int code = 0; code < 256; ++code) {
        const char32_t ch = code_page[code];
        const auto first = std::lower_bound(by_char.begin(), by_char.end(), std::pair<char32_t, int>(ch, 0));
        named[code] = ch != 0 && first->second == code;
    }
    return named;
}

} // namespace glyphset_font
