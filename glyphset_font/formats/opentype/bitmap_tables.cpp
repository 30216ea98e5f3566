// EBLC and EBDT: each strike as one range of glyphs (codes 00h-FFh), all of
// the cell's size, so that one set of metrics in EBLC serves them all
// (index format 2) and EBDT holds the bare rows (image format 5).
#include "glyphset_font/formats/opentype/opentype_tables.h"

namespace glyphset_font::opentype {
namespace {

constexpr int header_size = 8, size_record = 48, array_entry = 8, subtable_size = 20;

// The line metrics of a strike: its ascent and descent, the cell's width.
void put_line_metrics(Bytes &out, const Strike &strike)
{
    for (const int value : {strike.ascent, strike.ascent - strike.lines, cell_width, 1, 0, 0, 0, 0, strike.ascent,
                            strike.ascent - strike.lines, 0, 0})
        put8(out, value);
}

} // namespace

BitmapTables bitmap_tables(std::span<const Strike> strikes)
{
    BitmapTables out;
    put32(out.ebdt, 0x00020000);
    put32(out.eblc, 0x00020000);
    put32(out.eblc, std::uint32_t(strikes.size()));
    const std::size_t index_tables_size = array_entry + subtable_size;
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        const Strike &strike = strikes[i];
        put32(out.eblc, std::uint32_t(header_size + size_record * strikes.size() + index_tables_size * i));
        put32(out.eblc, std::uint32_t(index_tables_size));
        put32(out.eblc, 1); // one range
        put32(out.eblc, 0);
        put_line_metrics(out.eblc, strike); // horizontal
        put_line_metrics(out.eblc, strike); // vertical: unused, as for horizontal text
        put16(out.eblc, glyph_of_code(0));
        put16(out.eblc, glyph_of_code(glyph_count - 1));
        put8(out.eblc, strike.lines); // pixels per em
        put8(out.eblc, strike.lines);
        put8(out.eblc, 1); // one bit a pixel
        put8(out.eblc, 1); // horizontal metrics
    }
    for (const Strike &strike : strikes) {
        put16(out.eblc, glyph_of_code(0));
        put16(out.eblc, glyph_of_code(glyph_count - 1));
        put32(out.eblc, array_entry);
        put16(out.eblc, 2); // every glyph the same size
        put16(out.eblc, 5); // rows alone
        put32(out.eblc, std::uint32_t(out.ebdt.size()));
        put32(out.eblc, std::uint32_t(strike.lines)); // one byte a row
        // Big glyph metrics: the cell, its top `ascent` lines above the baseline.
        for (const int value :
             {strike.lines, cell_width, 0, strike.ascent, cell_width, -cell_width / 2, 0, strike.lines})
            put8(out.eblc, value);
        for (int code = 0; code < glyph_count; ++code) {
            const auto cell = strike.cells->begin() + std::ptrdiff_t(code) * cell_height;
            out.ebdt.insert(out.ebdt.end(), cell, cell + strike.lines);
        }
    }
    return out;
}

} // namespace glyphset_font::opentype
