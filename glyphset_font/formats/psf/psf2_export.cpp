#include "glyphset_font/formats/psf/psf2_export.h"

#include <string>

#include "glyphset_font/formats/little_endian.h"
#include "glyphset_font/formats/named_codes.h"
#include "glyphset_font/formats/psf/psf_layout.h"
#include "glyphset_font/formats/psf/utf8.h"

namespace glyphset_font {
std::vector<std::uint8_t> psf2_with_table(const std::array<std::uint8_t, font_size> &cells,
                                          const CodePageTable &code_page)
{
    std::vector<std::uint8_t> out(psf2_magic.begin(), psf2_magic.end());
    // The header's double words in their order, from the version on.
    static_assert(psf2_version_at == psf2_magic.size() && psf2_width_at + 4 == psf2_header_size);
    for (const std::uint32_t value :
         {0u, std::uint32_t(psf2_header_size), psf2_flag_table, std::uint32_t(glyph_count), std::uint32_t(cell_height),
          std::uint32_t(cell_height), std::uint32_t(cell_width)})
        put_le32(out, value); // version, header size, flags, glyphs, bytes a glyph, height, width
    out.insert(out.end(), cells.begin(), cells.end());
    // Each glyph is named by its character, or, for a code without one or
    // whose character an earlier code already names, by its position.
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    for (int code = 0; code < glyph_count; ++code) {
        const char32_t ch = code_page[code];
        std::string utf8;
        append_utf8(utf8, named[code] ? ch : direct_to_font(code));
        out.insert(out.end(), utf8.begin(), utf8.end());
        out.push_back(psf2_glyph_end);
    }
    return out;
}

} // namespace glyphset_font
