// FreeDOS ships its code-page files as .CPX: a CPI packed by UPX as if it
// were a DOS .COM program. The tool recognises one by UPX's mark and says
// how to unpack it; it never runs it.
#include <algorithm>
#include <string_view>

#include "glyphset_font/formats/format_entries.h"

namespace glyphset_font {
namespace {

constexpr std::size_t largest_com_program = 0xFF00; // 64 KB less the program segment prefix

bool is_cpx(std::span<const std::uint8_t> b)
{
    constexpr std::string_view mark = "UPX!";
    if (b.size() > largest_com_program || (b.size() >= 2 && b[0] == 'M' && b[1] == 'Z'))
        return false;
    return std::search(b.begin(), b.end(), mark.begin(), mark.end(),
                       [](std::uint8_t x, char y) { return x == std::uint8_t(y); }) != b.end();
}

} // namespace

const FormatEntry cpx_format = {
    .format = FontFormat::Cpx,
    .name = "CPX",
    .signature = is_cpx,
    .read = [](std::span<const std::uint8_t>, const ReadRequest &) -> Result<SourceFont> {
        return FontError::bad("a code-page file packed by UPX, as FreeDOS ships them (.CPX): unpack it with "
                              "'upx -d' into a CPI, which glyphset-font reads");
    },
    .takes_any_code_page = true,
};

} // namespace glyphset_font
