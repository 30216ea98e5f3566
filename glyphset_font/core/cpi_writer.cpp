#include "glyphset_font/core/cpi_writer.h"

#include <optional>
#include <string>

namespace glyphset_font {
namespace {

void put16(std::vector<std::uint8_t> &out, unsigned value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A screen font's header and its 256 glyphs, `height` lines each, taken
// from the first `height` lines of cells of `cell_lines`.
void put_font(std::vector<std::uint8_t> &out, std::span<const std::uint8_t> cells, int cell_lines, int height)
{
    out.insert(out.end(), {std::uint8_t(height), 8, 0, 0});
    put16(out, glyph_count);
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

} // namespace

Result<WrittenFont> write_cpi(const FontToWrite &font)
{
    constexpr std::uint32_t info_at = 23, entry_at = info_at + 2, data_at = entry_at + 28;
    const bool ega = font.ega_cells != nullptr, small = font.small_cells != nullptr;
    WrittenFont out;
    std::vector<std::uint8_t> &b = out.bytes;
    // The file's header: FONT, one pointer, to the font information header.
    const std::string font_id = "\xff"
                                "FONT   ",
                      device = "EGA     ";
    b.insert(b.end(), font_id.begin(), font_id.end());
    b.insert(b.end(), 8, 0);
    put16(b, 1);
    b.push_back(1);
    put32(b, info_at);
    put16(b, 1); // one code page
    // Its entry: for a screen, "EGA", the code page; no next entry.
    put16(b, 28);
    put32(b, 0);
    put16(b, 1);
    b.insert(b.end(), device.begin(), device.end());
    put16(b, unsigned(font.code_page_number));
    b.insert(b.end(), 6, 0);
    put32(b, data_at);
    // The font data: its header, then each font, tallest first.
    const unsigned fonts = 1 + (ega ? 1 : 0) + (small ? 1 : 0);
    const unsigned size = fonts * 6 + glyph_count * (16 + (ega ? 14 : 0) + (small ? 8 : 0));
    put16(b, 1);
    put16(b, fonts);
    put16(b, size);
    put_font(b, font.cells, cell_height, 16);
    if (ega)
        put_font(b, *font.ega_cells, cell_height, 14);
    if (small)
        put_font(b, *font.small_cells, 8, 8);
    if (auto note = lacking_sizes_note(ega, small))
        out.notes.push_back(*note);
    return out;
}

} // namespace glyphset_font
