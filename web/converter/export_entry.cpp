// The page's downloads of the edited font in the tool's other formats, each
// from the writer the tool's table of formats gives for the file's
// extension: a CPI (the 8x16; as its 8x14 the editor's own, or else the EGA
// cut of the same bytes, as `glyphset-font export FONT.FNT OUT.CPI` makes
// it; and the editor's 8x8 when it has one), a BDF, a Unifont hex file, and
// an OTB and a TTF (the 8x16 strike, and the 8x14 as the CPI takes it); and
// a CPI of several code pages, each with its sizes taken so, from the
// tool's own CPI writer.
// The bytes stay at glyphset_font_written_bytes() until the next call.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/lay_out_font.h"
#include "glyphset_font/formats/cpi/cpi_writer.h"
#include "glyphset_font/formats/font_format.h"
#include "web/converter/code_page_tables.h"

namespace {

enum Sizes { WithEga = 1, WithSmall = 2 };

std::vector<std::uint8_t> written;
glyphset_font::ConvertedFont small_font; // the last 8x8 read, at the top of cells of 16 lines
std::string written_message;             // why nothing was written, or the writer's warnings, one a line

const glyphset_font::CodePageTable *table_of(int number)
{
    const auto *end = glyphset_web::code_page_tables + glyphset_web::code_page_table_count;
    const auto *entry =
        std::find_if(glyphset_web::code_page_tables, end, [&](const auto &e) { return e.number == number; });
    return entry != end ? &entry->table : nullptr;
}

// The EGA cut of the 4,096 bytes, read as the tool reads a .FNT given to
// export: a raw font, cut by the `--for ega` rule.
glyphset_font::Result<glyphset_font::ConvertedFont>
ega_cut(const std::array<std::uint8_t, glyphset_font::font_size> &font, const glyphset_font::CodePageTable &table,
        int code_page)
{
    const glyphset_font::ReadRequest request{table, code_page, true, true};
    return glyphset_font::convert_core(std::span<const std::uint8_t>(font), request, glyphset_font::Place::Default,
                                       glyphset_font::Cut::Ega);
}

// The 8x14 where the editor has none: the EGA cut, when the font has one
// and the code page a table.
std::optional<glyphset_font::ConvertedFont>
cut_when_none(const std::array<std::uint8_t, glyphset_font::font_size> &font, int code_page)
{
    const glyphset_font::CodePageTable *table = table_of(code_page);
    if (table == nullptr) {
        written_message += "code page " + std::to_string(code_page) + " has no table here: no EGA cut is made\n";
        return std::nullopt;
    }
    auto ega = ega_cut(font, *table, code_page);
    if (ega)
        return std::move(ega.value());
    written_message += ega.error().message + ": the font has no EGA cut\n";
    return std::nullopt;
}

int refuse(const std::string &message)
{
    written_message = message;
    return -1;
}

} // namespace

extern "C" {

// Writes the 4,096 bytes at `cells` in the format the tool writes for
// `extension` (".cpi", ".otb"; WOFF2 is the host tool's alone) in code page
// `code_page`: the size written, or -1 with the reason at
// glyphset_font_written_message(). `sizes` says what follows the 8x16 at
// `cells`: with 1 an 8x14 in 4,096 bytes (cells of 16 lines, lines 0-13
// used), then with 2 an 8x8 in 2,048; a format that holds none takes none.
// `family` names the font where the format holds a name, as the tool names
// it by the file's name.
int glyphset_font_write_as(const char *extension, const std::uint8_t *cells, int code_page, int sizes,
                           const char *family)
{
    written.clear();
    written_message.clear();
    const glyphset_font::FormatEntry *entry = glyphset_font::writer_for_extension(extension);
    if (entry == nullptr)
        return refuse(std::string("the page writes no ") + extension + " file");
    const glyphset_font::CodePageTable *table = table_of(code_page);
    if (table == nullptr)
        return refuse("unknown code page " + std::to_string(code_page));
    std::array<std::uint8_t, glyphset_font::font_size> font{};
    std::copy(cells, cells + font.size(), font.begin());
    glyphset_font::FontToWrite to_write{font, code_page, table};
    to_write.family = family;
    std::optional<glyphset_font::ConvertedFont> ega;
    std::array<std::uint8_t, glyphset_font::font_size> own_ega{};
    std::array<std::uint8_t, glyphset_font::small_font_size> small{};
    const std::uint8_t *next = cells + font.size();
    if ((sizes & WithEga) != 0) {
        std::copy(next, next + own_ega.size(), own_ega.begin());
        next += own_ega.size();
    }
    if (entry->holds_ega_cut && (sizes & WithEga) != 0) {
        to_write.ega_cells = &own_ega;
    } else if (entry->holds_ega_cut) {
        // A font whose ink needs all 16 lines has no EGA cut: the file then
        // holds the 8x16 alone, as the tool writes it, and says why.
        if ((ega = cut_when_none(font, code_page)))
            to_write.ega_cells = &ega->cells;
    }
    if ((sizes & WithSmall) != 0) {
        std::copy(next, next + small.size(), small.begin());
        to_write.small_cells = &small;
    }
    auto result = entry->write(to_write);
    if (!result)
        return refuse(result.error().message);
    for (const auto *lines : {&result.value().notes, &result.value().warnings})
        for (const std::string &line : *lines)
            written_message += line + "\n";
    written = std::move(result.value().bytes);
    return static_cast<int>(written.size());
}

// A CPI of `count` code pages from `pages`, each laid out as a word, its
// code page, then a byte of the sizes that follow its 8x16 (as
// glyphset_font_write_as takes them) and a byte of 0; then the 8x16 in
// 4,096 bytes, the 8x14 in 4,096 and the 8x8 in 2,048. A code page
// without its 8x14 gets the EGA cut where it has one. The size written,
// or -1 with the reason at glyphset_font_written_message().
int glyphset_font_write_cpi(const std::uint8_t *pages, int count)
{
    using Cells = std::array<std::uint8_t, glyphset_font::font_size>;
    using Small = std::array<std::uint8_t, glyphset_font::small_font_size>;
    written.clear();
    written_message.clear();
    std::vector<Cells> cells(static_cast<std::size_t>(count)), egas(cells.size());
    std::vector<Small> smalls(cells.size());
    std::vector<glyphset_font::CpiPageToWrite> to_write;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int number = pages[0] | pages[1] << 8, sizes = pages[2];
        pages += 4;
        std::copy(pages, pages + glyphset_font::font_size, cells[k].begin());
        pages += glyphset_font::font_size;
        glyphset_font::CpiPageToWrite page{number, &cells[k], nullptr, nullptr};
        if ((sizes & WithEga) != 0) {
            std::copy(pages, pages + glyphset_font::font_size, egas[k].begin());
            pages += glyphset_font::font_size;
            page.ega_cells = &egas[k];
        } else if (auto cut = cut_when_none(cells[k], number)) {
            egas[k] = cut->cells;
            page.ega_cells = &egas[k];
        }
        if ((sizes & WithSmall) != 0) {
            std::copy(pages, pages + glyphset_font::small_font_size, smalls[k].begin());
            pages += glyphset_font::small_font_size;
            page.small_cells = &smalls[k];
        }
        to_write.push_back(page);
    }
    auto result = glyphset_font::write_cpi_pages(to_write);
    if (!result)
        return refuse(result.error().message);
    for (const std::string &line : result.value().notes)
        written_message += line + "\n";
    written = std::move(result.value().bytes);
    return static_cast<int>(written.size());
}

// The 8x8 font of a file of several sizes (a CPI) at `bytes`, laid out in
// code page `code_page` at the top of its cells, as export's --with-8x8
// takes it: 0 with the cells at glyphset_font_small_cells(), or -1 with the
// reason at glyphset_font_written_message().
int glyphset_font_convert_small(const std::uint8_t *bytes, int size, int code_page)
{
    small_font = {};
    written_message.clear();
    const glyphset_font::CodePageTable *table = table_of(code_page);
    if (table == nullptr)
        return refuse("unknown code page " + std::to_string(code_page));
    const glyphset_font::ReadRequest request{*table, code_page, true, true, 8};
    auto font = glyphset_font::read_font(std::span(bytes, static_cast<std::size_t>(size)), request);
    if (!font)
        return refuse(font.error().message);
    small_font = glyphset_font::lay_out_font(font.value(), *table, glyphset_font::Place::Top);
    return 0;
}

const std::uint8_t *glyphset_font_small_cells()
{
    return small_font.cells.data();
}

const std::uint8_t *glyphset_font_written_bytes()
{
    return written.data();
}

const char *glyphset_font_written_message()
{
    return written_message.c_str();
}
}
