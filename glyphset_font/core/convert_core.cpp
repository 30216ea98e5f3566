#include "glyphset_font/core/convert_core.h"

#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/core/lay_out_font.h"

namespace glyphset_font {

Result<ConvertedFont> convert_core(std::span<const std::uint8_t> bytes, const ReadRequest &request, Place place,
                                   Cut cut, std::span<const HostReader> host)
{
    auto font = read_font(bytes, request, host);
    if (!font)
        return font.error();
    ConvertedFont out = lay_out_font(font.value(), request.code_page, place);
    if (auto refused = refuse_mostly_wide(out))
        return *refused;
    if (cut == Cut::Ega)
        return cut_for_ega(std::move(out));
    return out;
}

} // namespace glyphset_font
