#include "glyphset_font/core/fill_font.h"

#include <algorithm>

#include "glyphset_font/core/ega_cut.h"

namespace glyphset_font {
namespace {

std::span<const std::uint8_t, cell_height> cell_of(const ConvertedFont &font, int code)
{
    return std::span<const std::uint8_t, cell_height>(font.cells.data() + std::size_t(code) * cell_height, cell_height);
}

} // namespace

void fill_font(ConvertedFont &font, const ConvertedFont &from, Cut cut)
{
    // `from` lacks a code when it has no glyph for it or only one too wide.
    auto lacks = [&from](int code) {
        return std::binary_search(from.missing_codes.begin(), from.missing_codes.end(), code) ||
               std::binary_search(from.wide_codes.begin(), from.wide_codes.end(), code);
    };
    auto fill = [&](std::vector<int> &codes) {
        std::vector<int> still_lacking;
        for (int code : codes) {
            std::optional<std::array<std::uint8_t, cell_height>> glyph;
            if (!lacks(code)) {
                if (cut == Cut::Ega)
                    glyph = ega_cell(cell_of(from, code), from.ega_shift);
                else
                    std::copy_n(cell_of(from, code).begin(), cell_height, glyph.emplace().begin());
            }
            if (glyph)
                std::copy(glyph->begin(), glyph->end(), font.cells.begin() + std::ptrdiff_t(code) * cell_height);
            else
                still_lacking.push_back(code);
        }
        codes = std::move(still_lacking);
    };
    fill(font.missing_codes);
    fill(font.wide_codes);
}

} // namespace glyphset_font
