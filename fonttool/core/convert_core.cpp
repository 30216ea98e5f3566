#include "fonttool/core/convert_core.h"

#include "fonttool/core/lay_out_font.h"
#include "fonttool/core/read_source_font.h"

namespace fontconv {

Result<ConvertedFont> convert_core(std::span<const std::uint8_t> bytes, const CodePageTable &code_page, Place place)
{
    auto font = read_source_font(bytes);
    if (!font)
        return font.error();
    return lay_out_font(font.value(), code_page, place);
}

} // namespace fontconv
