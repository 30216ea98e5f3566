#include "glyphset_font/fill_font.h"

#include <algorithm>

#include "glyphset_font/code_page_request.h"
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
                                  const std::vector<std::filesystem::path> &fill_from, const ReadRequest &request,
                                  Place place, Cut cut)
{
    ReadRequest for_cut = request;
    for_cut.lines = cut == Cut::Ega ? ega_lines : cell_height;
    ConvertedFont font = convert_font_file(path, for_cut, place);
    if (cut == Cut::Ega) {
        auto cut_font = cut_for_ega(std::move(font));
        if (!cut_font)
            throw InputError(path, cut_font.error().message);
        font = std::move(cut_font.value());
    }
    // The fonts that fill it are laid out in its code page: a CPI's own, asked or not.
    const CodePageRequest own(font.code_page.value_or(request.code_page_number), request.code_page_given);
    ReadRequest for_fill = font.code_page ? own.request() : for_cut;
    for_fill.lines = for_cut.lines;
    for (const auto &other : fill_from) // each is read, so that a bad one is named even when not needed
        fill_font(font, convert_font_file(other, for_fill, place), cut);
    return font;
}

} // namespace glyphset_font
