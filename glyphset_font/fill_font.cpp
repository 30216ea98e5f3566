#include "glyphset_font/fill_font.h"

#include <algorithm>

#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/font_input.h"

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

ConvertedFont convert_filled_font(const std::filesystem::path &path,
                                  const std::vector<std::filesystem::path> &fill_from, const CodePageTable &code_page,
                                  Place place, Cut cut)
{
    ConvertedFont font = convert_font_file(path, code_page, place, cut);
    if (cut == Cut::Ega) {
        auto cut_font = cut_for_ega(std::move(font));
        if (!cut_font)
            throw InputError(path, cut_font.error().message);
        font = std::move(cut_font.value());
    }
    for (const auto &other : fill_from) // each is read, so that a bad one is named even when not needed
        fill_font(font, convert_font_file(other, code_page, place, cut), cut);
    return font;
}

} // namespace glyphset_font
