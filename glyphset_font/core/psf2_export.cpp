#include "glyphset_font/core/psf2_export.h"

#include <algorithm>
#include <string>

#include "glyphset_font/core/utf8.h"

namespace glyphset_font {
namespace {

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(value >> shift));
}

} // namespace

std::vector<std::uint8_t> psf2_with_table(const std::array<std::uint8_t, font_size> &cells,
                                          const CodePageTable &code_page)
{
    std::vector<std::uint8_t> out = {0x72, 0xb5, 0x4a, 0x86};
    put32(out, 0);           // version
    put32(out, 32);          // header size
    put32(out, 1);           // flags: has a Unicode table
    put32(out, glyph_count); // glyphs
    put32(out, cell_height); // bytes per glyph
    put32(out, cell_height); // height
    put32(out, cell_width);  // width
    out.insert(out.end(), cells.begin(), cells.end());
    // Each glyph is named by its character, or, for a code without one or
    // whose character an earlier code already names, by its position: a
    // character named twice would lead back to the first glyph only.
    // The first code of each character, found in a sorted copy of the page.
    std::array<std::pair<char32_t, int>, glyph_count> by_char{};
    for (int code = 0; code < glyph_count; ++code)
        by_char[code] = {code_page[code], code};
    std::sort(by_char.begin(), by_char.end());
    for (int code = 0; code < glyph_count; ++code) {
        const char32_t ch = code_page[code];
        const auto first = std::lower_bound(by_char.begin(), by_char.end(), std::pair<char32_t, int>(ch, 0));
        const bool named = ch != 0 && first->second == code;
        std::string utf8;
        append_utf8(utf8, named ? ch : direct_to_font(code));
        out.insert(out.end(), utf8.begin(), utf8.end());
        out.push_back(0xFF);
    }
    return out;
}

} // namespace glyphset_font
