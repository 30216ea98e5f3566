#include "glyphset_font/formats/hex/unifont_hex_writer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "glyphset_font/formats/hex_text.h"
#include "glyphset_font/formats/named_codes.h"

namespace glyphset_font {
namespace {

std::span<const std::uint8_t> cell_of(const FontToWrite &font, int code)
{
    return std::span<const std::uint8_t>(font.cells).subspan(std::size_t(code) * cell_height, cell_height);
}

} // namespace

Result<WrittenFont> write_unifont_hex(const FontToWrite &font)
{
    if (auto refused = refuse_without_table(font, "hex file"))
        return *refused;
    const CodePageTable &code_page = *font.code_page;
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    std::vector<std::pair<char32_t, std::string>> lines; // in Unicode's order, as Unifont keeps them
    std::string lost;
    int lost_count = 0;
    for (int code = 0; code < glyph_count; ++code) {
        const auto cell = cell_of(font, code);
        if (named[code]) {
            std::string text = hex_text(unsigned(code_page[code]), 4);
            text += ':';
            for (std::uint8_t row : cell)
                text += hex_text(row, 2);
            lines.emplace_back(code_page[code], text + '\n');
            continue;
        }
        // Read back, a code without a character is blank, and one whose
        // character an earlier code shows gets that code's glyph.
        const auto first = std::find(code_page.begin(), code_page.end(), code_page[code]);
        const bool blank_back = code_page[code] == 0;
        const auto back = cell_of(font, int(first - code_page.begin()));
        const bool kept = blank_back ? std::all_of(cell.begin(), cell.end(), [](std::uint8_t b) { return b == 0; })
                                     : std::equal(cell.begin(), cell.end(), back.begin());
        if (!kept) {
            lost += ' ';
            lost += hex_text(unsigned(code), 2);
            lost += 'h';
            ++lost_count;
        }
    }
    std::sort(lines.begin(), lines.end());
    WrittenFont out;
    for (const auto &entry : lines)
        out.bytes.insert(out.bytes.end(), entry.second.begin(), entry.second.end());
    if (lost_count > 0)
        out.warnings.push_back(std::to_string(lost_count) + (lost_count == 1 ? " code" : " codes") +
                               " cannot be kept apart in a hex file, which is keyed by Unicode (no character, or "
                               "one an earlier code shows):" +
                               lost);
    return out;
}

} // namespace glyphset_font
