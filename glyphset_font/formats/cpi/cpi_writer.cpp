#include "glyphset_font/formats/cpi/cpi_writer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "glyphset_font/formats/cpi/cpi_layout.h"
#include "glyphset_font/formats/little_endian.h"

namespace glyphset_font {
namespace {

// A screen font's header and its 256 glyphs, `height` lines each, taken
// from the first `height` lines of cells of `cell_lines`.
void put_font(std::vector<std::uint8_t> &out, std::span<const std::uint8_t> cells, int cell_lines, int height)
{
    out.insert(out.end(), {std::uint8_t(height), 8, 0, 0});
    put_le16(out, glyph_count);
    for (int code = 0; code < glyph_count; ++code) {
        const auto cell = cells.subspan(std::size_t(code) * cell_lines, std::size_t(height));
        out.insert(out.end(), cell.begin(), cell.end());
    }
}

// What DOS does in the sizes the file lacks: it keeps the adapter's own
// font for them.
std::optional<std::string> lacking_sizes_note(bool ega, bool small)
{
    if (ega && small)
        return std::nullopt;
    if (ega)
        return "the CPI holds fonts of 8x16 and 8x14, no 8x8: in text modes of 8-line cells (43 or 50 lines) DOS "
               "keeps the adapter's own 8x8 font; --with-8x8 FONT adds one";
    return std::string(small ? "the CPI holds fonts of 8x16 and 8x8, no 8x14" : "the CPI holds an 8x16 font alone") +
           ": an EGA, whose text modes show 8x14 cells, needs --with-8x14 FONT; in the sizes the file lacks DOS "
           "keeps the adapter's own fonts";
}

unsigned font_count(const CpiPageToWrite &page)
{
    return 1 + (page.ega_cells != nullptr ? 1 : 0) + (page.small_cells != nullptr ? 1 : 0);
}

// The bytes of a code page's fonts: their headers and glyphs.
unsigned fonts_size(const CpiPageToWrite &page)
{
    const unsigned lines = 16 + (page.ega_cells != nullptr ? 14 : 0) + (page.small_cells != nullptr ? 8 : 0);
    return font_count(page) * unsigned(cpi::font_header_size) + glyph_count * lines;
}

// A code page's entry, its font data header and its fonts, tallest first;
// `next_at` is where the next entry starts, 0 after the last.
void put_page(std::vector<std::uint8_t> &b, const CpiPageToWrite &page, std::uint32_t next_at)
{
    using namespace cpi;
    const std::string device = "EGA     ";
    put_le16(b, entry_header_size);
    put_le32(b, next_at);
    put_le16(b, screen_device);
    b.insert(b.end(), device.begin(), device.end());
    put_le16(b, unsigned(page.code_page_number));
    b.insert(b.end(), 6, 0);
    put_le32(b, std::uint32_t(b.size() + 4)); // the font data, right after this pointer
    put_le16(b, plain_fonts);
    put_le16(b, font_count(page));
    put_le16(b, fonts_size(page));
    put_font(b, *page.cells, cell_height, 16);
    if (page.ega_cells != nullptr)
        put_font(b, *page.ega_cells, cell_height, 14);
    if (page.small_cells != nullptr)
        put_font(b, *page.small_cells, 8, 8);
}

} // namespace

Result<WrittenFont> write_cpi(const FontToWrite &font)
{
    const CpiPageToWrite page{font.code_page_number, &font.cells, font.ega_cells, font.small_cells};
    return write_cpi_pages(std::span(&page, 1));
}

Result<WrittenFont> write_cpi_pages(std::span<const CpiPageToWrite> pages)
{
    using namespace cpi;
    if (pages.empty())
        return FontError::bad("a CPI needs a code page");
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const int number = pages[k].code_page_number;
        if (number <= 0 || number > 0xFFFF)
            return FontError::bad("a CPI holds code pages 1 to 65535, not " + std::to_string(number));
        for (std::size_t other = 0; other < k; ++other)
            if (pages[other].code_page_number == number)
                return FontError::bad("a CPI holds each code page once, but " + std::to_string(number) +
                                      " is given twice");
    }
    if (pages.size() > 0xFFFF)
        return FontError::bad("a CPI holds at most 65535 code pages");
    constexpr std::uint32_t info_at = file_header_size;
    WrittenFont out;
    std::vector<std::uint8_t> &b = out.bytes;
    // The file's header: FONT, one pointer, to the font information header.
    b.assign(font_id.begin(), font_id.end());
    b.insert(b.end(), 8, 0);
    put_le16(b, 1);
    b.push_back(1);
    put_le32(b, info_at);
    put_le16(b, unsigned(pages.size()));
    // The entries, each followed by its fonts and pointing to the next.
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const bool last = k + 1 == pages.size();
        put_page(
            b, pages[k],
            last ? 0 : std::uint32_t(b.size() + cpi::entry_header_size + cpi::info_header_size + fonts_size(pages[k])));
    }
    // One note when every code page lacks the same sizes, else one for each that lacks any.
    std::vector<std::optional<std::string>> lacking(pages.size());
    std::transform(pages.begin(), pages.end(), lacking.begin(), [](const CpiPageToWrite &page) {
        return lacking_sizes_note(page.ega_cells != nullptr, page.small_cells != nullptr);
    });
    const bool alike = std::all_of(lacking.begin(), lacking.end(), [&](const auto &n) { return n == lacking[0]; });
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (lacking[k] && (!alike || k == 0))
            out.notes.push_back((alike ? "" : "code page " + std::to_string(pages[k].code_page_number) + ": ") +
                                *lacking[k]);
    return out;
}

} // namespace glyphset_font
