#include "glyphset_font/formats/cpi/cpi_writer.h"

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

} // namespace

Result<WrittenFont> write_cpi(const FontToWrite &font)
{
    using namespace cpi;
    constexpr std::uint32_t info_at = file_header_size, entry_at = info_at + 2, data_at = entry_at + entry_header_size;
    const bool ega = font.ega_cells != nullptr, small = font.small_cells != nullptr;
    WrittenFont out;
    std::vector<std::uint8_t> &b = out.bytes;
    // The file's header: FONT, one pointer, to the font information header.
    const std::string device = "EGA     ";
    b.insert(b.end(), font_id.begin(), font_id.end());
    b.insert(b.end(), 8, 0);
    put_le16(b, 1);
    b.push_back(1);
    put_le32(b, info_at);
    put_le16(b, 1); // one code page
    // Its entry: for a screen, "EGA", the code page; no next entry.
    put_le16(b, entry_header_size);
    put_le32(b, 0);
    put_le16(b, screen_device);
    b.insert(b.end(), device.begin(), device.end());
    put_le16(b, unsigned(font.code_page_number));
    b.insert(b.end(), 6, 0);
    put_le32(b, data_at);
    // The font data: its header, then each font, tallest first.
    const unsigned fonts = 1 + (ega ? 1 : 0) + (small ? 1 : 0);
    const unsigned size = fonts * unsigned(font_header_size) + glyph_count * (16 + (ega ? 14 : 0) + (small ? 8 : 0));
    put_le16(b, plain_fonts);
    put_le16(b, fonts);
    put_le16(b, size);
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
