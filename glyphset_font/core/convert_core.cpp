#include "glyphset_font/core/convert_core.h"

#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/core/font_format.h"
#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/core/lay_out_font.h"

namespace glyphset_font {

Result<ConvertedFont> convert_core(std::span<const std::uint8_t> bytes, const CodePageTable &code_page, Place place,
                                   Cut cut, std::optional<int> code_page_number)
{
    const ReadRequest request{code_page, code_page_number.value_or(437), code_page_number.has_value(), true,
                              cut == Cut::Ega ? ega_lines : cell_height};
    auto font = read_font(bytes, request);
    if (!font)
        return font.error();
    ConvertedFont out = lay_out_font(font.value(), code_page, place);
    if (auto refused = refuse_mostly_wide(out))
        return *refused;
    if (cut == Cut::Ega)
        return cut_for_ega(std::move(out));
    return out;
}

} // namespace glyphset_font
