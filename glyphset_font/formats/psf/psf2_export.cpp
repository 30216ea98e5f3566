#include "glyphset_font/core/psf2_export.h"

#include <string>

#include "glyphset_font/core/named_codes.h"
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
    // whose character an earlier code already names, by its position.
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    for (int code = 0; code < glyph_count; ++code) {
        const char32_t ch = code_page[code];
        std::string utf8;
        append_utf8(utf8, named[code] ? ch : direct_to_font(code));
        out.insert(out.end(), utf8.begin(), utf8.end());
        out.push_back(0xFF);
    }
    return out;
}

} // namespace glyphset_font
