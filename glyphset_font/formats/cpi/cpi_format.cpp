// DOS code-page files: CPI (FONT, FONT.NT, DRFONT) and the .cp file of one
// code page. The glyphs are in the code page's order: they need no table.
#include <algorithm>
#include <string>

#include "glyphset_font/formats/cpi/cpi_layout.h"
#include "glyphset_font/formats/cpi/cpi_writer.h"
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/little_endian.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

std::string size_name(const CpiFont &font)
{
    return std::to_string(font.width) + "x" + std::to_string(font.height);
}

std::vector<std::string> sizes_of(const CpiCodePage &page)
{
    std::vector<std::string> sizes(page.fonts.size());
    std::transform(page.fonts.begin(), page.fonts.end(), sizes.begin(), size_name);
    return sizes;
}

std::string list_of(const std::vector<std::string> &items)
{
    std::string out;
    for (const std::string &item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// The code page the request names, or the file's only one.
Result<const CpiCodePage *> choose_code_page(const CpiLayout &layout, const ReadRequest &request)
{
    std::vector<std::string> numbers;
    const CpiCodePage *chosen = nullptr;
    for (const CpiCodePage &page : layout.code_pages) {
        if (!page.screen)
            continue;
        const std::string number = std::to_string(page.number);
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
        if (chosen == nullptr && (!request.code_page_given || page.number == request.code_page_number))
            chosen = &page;
    }
    if (numbers.empty())
        return FontError::bad("a printer's code-page file: it holds no screen fonts");
    if (!request.code_page_given && numbers.size() > 1)
        return FontError{ErrorKind::CodePageChoice, "the file holds " + std::to_string(numbers.size()) +
                                                        " code pages (" + list_of(numbers) +
                                                        "): choose one with --codepage"};
    if (chosen == nullptr)
        return FontError{ErrorKind::CodePageChoice,
                         "the file holds code page" + std::string(numbers.size() > 1 ? "s " : " ") + list_of(numbers) +
                             ", not " + std::to_string(request.code_page_number)};
    return chosen;
}

const CpiFont *font_of_height(const CpiCodePage &page, int height)
{
    const auto found = std::find_if(page.fonts.begin(), page.fonts.end(),
                                    [height](const CpiFont &font) { return font.height == height && font.width == 8; });
    return found != page.fonts.end() ? &*found : nullptr;
}

// The font of the height asked: 16 lines, or 14 for an EGA, each taking
// the other when the code page lacks it; 8 only when asked.
Result<const CpiFont *> choose_font(const CpiCodePage &page, int lines, std::vector<std::string> &notes)
{
    const std::string name = "code page " + std::to_string(page.number);
    const CpiFont *font = font_of_height(page, lines);
    if (font == nullptr && lines == 16 && (font = font_of_height(page, 14)) != nullptr)
        notes.push_back(name + " has no 8x16 font: its 8x14 font is taken, placed as a 14-line font");
    else if (font == nullptr && lines == 14 && (font = font_of_height(page, 16)) != nullptr)
        notes.push_back(name + " has no 8x14 font: its 8x16 font is cut for the EGA");
    if (font != nullptr)
        return font;
    const std::vector<std::string> sizes = sizes_of(page);
    const std::string wanted = lines == 8 ? "8x8" : "8x16 or 8x14";
    if (sizes.empty())
        return FontError::bad(name + " holds no font");
    return FontError::bad(name + " has fonts of " + list_of(sizes) + " only, none of " + wanted);
}

Result<SourceFont> read_code_page(std::span<const std::uint8_t> bytes, const CpiLayout &layout,
                                  const ReadRequest &request)
{
    auto page = choose_code_page(layout, request);
    if (!page)
        return page.error();
    SourceFont out;
    auto font = choose_font(*page.value(), request.lines, out.notes);
    if (!font)
        return font.error();
    const CpiFont &chosen = *font.value();
    out.height = chosen.height;
    out.code_page = page.value()->number;
    out.glyphs.resize(std::size_t(std::min(chosen.count, glyph_count)));
    for (std::size_t code = 0; code < out.glyphs.size(); ++code) {
        const auto rows = cpi_glyph(bytes, chosen, int(code));
        if (!rows)
            return FontError::bad("DRFONT glyph of code " + std::to_string(code) + " lies outside the file");
        out.glyphs[code] = {8, {rows->begin(), rows->end()}};
    }
    out.details.push_back("code page " + std::to_string(out.code_page.value()) + " (" + page.value()->device +
                          "): fonts of " + list_of(sizes_of(*page.value())) + "; the " + size_name(chosen) +
                          " is taken");
    return out;
}

template <Result<CpiLayout> (*layout_of)(std::span<const std::uint8_t>)>
Result<SourceFont> read_with(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    auto layout = layout_of(bytes);
    if (!layout)
        return layout.error();
    return read_code_page(bytes, layout.value(), request);
}

bool is_cpi(std::span<const std::uint8_t> b)
{
    return starts_with(b, cpi::font_id) || starts_with(b, cpi::font_nt_id) || starts_with(b, cpi::drfont_id);
}

// A .cp file has no magic of its own: its entry's header is 28 bytes, for
// a screen, and its fonts are of the plain kind.
bool is_cp(std::span<const std::uint8_t> b)
{
    return b.size() >= cpi::entry_header_size + cpi::info_header_size && le16(b, 0) == cpi::entry_header_size &&
           le16(b, 6) == cpi::screen_device && le16(b, cpi::entry_header_size) == cpi::plain_fonts;
}

} // namespace

const FormatEntry cpi_format = {
    .format = FontFormat::Cpi,
    .name = "CPI",
    .signature = is_cpi,
    .read = read_with<read_cpi_layout>,
    .write = write_cpi,
    .extension = ".cpi",
    .names_glyphs = "the CPI's code page entry holds them",
    .holds_ega_cut = true,
    .takes_any_code_page = true,
};
const FormatEntry cp_format = {
    .format = FontFormat::CodePageEntry,
    .name = "code page entry (.cp)",
    .signature = is_cp,
    .read = read_with<read_cp_layout>,
    .takes_any_code_page = true,
};

} // namespace glyphset_font
