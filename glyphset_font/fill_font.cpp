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
    std::vector<int> still_missing;
    for (int code : font.missing_codes) {
        const bool lacks = std::binary_search(from.missing_codes.begin(), from.missing_codes.end(), code);
        std::optional<std::array<std::uint8_t, cell_height>> glyph;
        if (!lacks) {
            if (cut == Cut::Ega)
                glyph = ega_cell(cell_of(from, code), from.ega_shift);
            else
                std::copy_n(cell_of(from, code).begin(), cell_height, glyph.emplace().begin());
        }
        if (glyph)
            std::copy(glyph->begin(), glyph->end(), font.cells.begin() + std::ptrdiff_t(code) * cell_height);
        else
            still_missing.push_back(code);
    }
    font.missing_codes = std::move(still_missing);
}

ConvertedFont convert_filled_font(const std::filesystem::path &path,
                                  const std::vector<std::filesystem::path> &fill_from, const CodePageTable &code_page,
                                  Place place, Cut cut)
{
    ConvertedFont font = convert_font_file(path, code_page, place);
    if (cut == Cut::Ega) {
        auto cut_font = cut_for_ega(std::move(font));
        if (!cut_font)
            throw InputError(path, cut_font.error().message);
        font = std::move(cut_font.value());
    }
    for (const auto &other : fill_from) // each is read, so that a bad one is named even when not needed
        fill_font(font, convert_font_file(other, code_page, place), cut);
    return font;
}

} // namespace glyphset_font
