// The converter's entry points for the web page: plain C functions over the
// WebAssembly memory. One conversion at a time; its result stays readable
// until the next one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/formats/cpi/cpi_layout.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/formats/psf/psf2_export.h"
#include "glyphset_font/packers/packer_table.h"
#include "name/check_font_name.h"
#include "web/converter/code_page_tables.h"

namespace {

enum Outcome { Converted = 0, BadInput = 1, NeedsHostTool = 2, UnknownCodePage = 3 };

glyphset_font::ConvertedFont last_font;
std::vector<glyphset_font::CpiCodePage> cpi_pages; // the screen code pages of the last CPI listed, each once
std::array<std::uint8_t, glyphset_font::font_size> cpi_cells{};
std::string last_message;
std::vector<std::uint8_t> last_export;

const glyphset_font::CodePageTable *find_code_page(int number)
{
    for (int i = 0; i < glyphset_web::code_page_table_count; ++i) {
        if (glyphset_web::code_page_tables[i].number == number) {
            return &glyphset_web::code_page_tables[i].table;
        }
    }
    return nullptr;
}

glyphset_font::Place place_from(int place)
{
    switch (place) {
    case 1:
        return glyphset_font::Place::Top;
    case 2:
        return glyphset_font::Place::Centre;
    default:
        return glyphset_font::Place::Default;
    }
}

// The EGA cut (`--for ega`): every glyph in lines 0-13, which is what an
// EGA shows of a glyph in its 14-line text mode.
glyphset_font::Result<glyphset_font::ConvertedFont> convert_for(std::span<const std::uint8_t> bytes,
                                                                const glyphset_font::CodePageTable &table,
                                                                glyphset_font::Place place, bool for_ega, int code_page)
{
    const glyphset_font::ReadRequest request{table, code_page, true, true,
                                             for_ega ? glyphset_font::ega_lines : glyphset_font::cell_height};
    return glyphset_font::convert_core(bytes, request, place,
                                       for_ega ? glyphset_font::Cut::Ega : glyphset_font::Cut::Vga);
}

// The formats the core recognises, from its tables (font_format.cpp, then
// the compressors' packer_table.cpp), strongest signature first: the page
// takes their keys, names and which the core reads from here.
std::vector<const glyphset_font::FormatEntry *> recognised_formats()
{
    std::vector<const glyphset_font::FormatEntry *> all(glyphset_font::format_table().begin(),
                                                        glyphset_font::format_table().end());
    std::transform(glyphset_font::packer_table().begin(), glyphset_font::packer_table().end(), std::back_inserter(all),
                   [](const glyphset_font::Packer &packer) { return &packer.entry; });
    return all;
}

const glyphset_font::FormatEntry *recognised_format(int index)
{
    static const std::vector<const glyphset_font::FormatEntry *> all = recognised_formats();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

// The 8-wide font of `lines` lines of the code page listed at `index`.
const glyphset_font::CpiFont *cpi_font(int index, int lines)
{
    if (index < 0 || index >= static_cast<int>(cpi_pages.size()))
        return nullptr;
    const auto &fonts = cpi_pages[std::size_t(index)].fonts;
    const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const glyphset_font::CpiFont &font) {
        return font.width == 8 && font.height == lines && font.count >= glyphset_font::glyph_count;
    });
    return found != fonts.end() ? &*found : nullptr;
}

} // namespace

extern "C" {

int glyphset_font_code_page_count()
{
    return glyphset_web::code_page_table_count;
}

int glyphset_font_code_page_number(int index)
{
    return index >= 0 && index < glyphset_web::code_page_table_count ? glyphset_web::code_page_tables[index].number : 0;
}

// The character code `code` shows in code page `code_page`, 0 for none.
int glyphset_font_code_page_char(int code_page, int code)
{
    const glyphset_font::CodePageTable *table = find_code_page(code_page);
    return table != nullptr && code >= 0 && code < 256 ? static_cast<int>((*table)[code]) : 0;
}

int glyphset_font_format_count()
{
    return static_cast<int>(glyphset_font::format_table().size() + glyphset_font::packer_table().size());
}

// The key of the format's number (as "psf1", "openType"), the same for the
// entries that share a number, and the messages' name (as "PSF1").
const char *glyphset_font_format_key(int index)
{
    const glyphset_font::FormatEntry *entry = recognised_format(index);
    return entry != nullptr ? glyphset_font::format_keys[static_cast<int>(entry->format)] : "";
}

const char *glyphset_font_format_name(int index)
{
    const glyphset_font::FormatEntry *entry = recognised_format(index);
    return entry != nullptr ? entry->name : "";
}

// 1 when the core reads the format, 0 when only the host tool does.
int glyphset_font_format_reads(int index)
{
    const glyphset_font::FormatEntry *entry = recognised_format(index);
    return entry != nullptr && entry->read != nullptr ? 1 : 0;
}

// The index of the format the bytes carry, -1 for none.
int glyphset_font_format_detect(const std::uint8_t *bytes, int size)
{
    const glyphset_font::FormatEntry *entry =
        glyphset_font::detect_format(std::span(bytes, static_cast<std::size_t>(size)));
    for (int index = 0; index < glyphset_font_format_count(); ++index)
        if (recognised_format(index) == entry && entry != nullptr)
            return index;
    return -1;
}

// GLYPHSET's own name rule: -1 accepts, 0 refuses.
int glyphset_font_check_name(const char *name)
{
    return check_font_name(name);
}

// The PSF2 that `glyphset-font export` writes for the 4,096 bytes at
// `cells` in code page `code_page`; its size, 0 for an unknown code page.
// The bytes stay at glyphset_font_export_bytes() until the next export.
int glyphset_font_export_psf2(const std::uint8_t *cells, int code_page)
{
    last_export.clear();
    const glyphset_font::CodePageTable *table = find_code_page(code_page);
    if (table == nullptr) {
        return 0;
    }
    std::array<std::uint8_t, glyphset_font::font_size> font{};
    std::copy(cells, cells + font.size(), font.begin());
    last_export = glyphset_font::psf2_with_table(font, *table);
    return static_cast<int>(last_export.size());
}

const std::uint8_t *glyphset_font_export_bytes()
{
    return last_export.data();
}

// Converts `size` bytes at `bytes` for code page `code_page`; `place` is 0
// (the format's default), 1 (top) or 2 (centre); `for_ega` asks for the
// EGA cut where the core offers it. Returns an Outcome.
int glyphset_font_convert(const std::uint8_t *bytes, int size, int code_page, int place, int for_ega)
{
    last_font = {};
    last_message.clear();
    const glyphset_font::CodePageTable *table = find_code_page(code_page);
    if (table == nullptr) {
        last_message = "unknown code page " + std::to_string(code_page);
        return UnknownCodePage;
    }
    auto result = convert_for(std::span(bytes, static_cast<std::size_t>(size)), *table, place_from(place), for_ega != 0,
                              code_page);
    if (!result) {
        last_message = result.error().message;
        return result.error().kind == glyphset_font::ErrorKind::NeedsHostTool ? NeedsHostTool : BadInput;
    }
    last_font = std::move(result.value());
    return Converted;
}

// The code pages of the CPI or .cp at `bytes`: their number (a code page
// that comes twice, for another device, counts once), or -1 with the
// reason at glyphset_font_message().
int glyphset_font_cpi_pages(const std::uint8_t *bytes, int size)
{
    cpi_pages.clear();
    last_message.clear();
    const std::span<const std::uint8_t> file(bytes, static_cast<std::size_t>(size));
    const glyphset_font::FormatEntry *entry = glyphset_font::detect_format(file);
    const bool cp = entry != nullptr && entry->format == glyphset_font::FontFormat::CodePageEntry;
    if (entry == nullptr || (entry->format != glyphset_font::FontFormat::Cpi && !cp)) {
        last_message = "not a CPI";
        return -1;
    }
    auto layout = cp ? glyphset_font::read_cp_layout(file) : glyphset_font::read_cpi_layout(file);
    if (!layout) {
        last_message = layout.error().message;
        return -1;
    }
    const auto &pages = layout.value().code_pages;
    std::copy_if(pages.begin(), pages.end(), std::back_inserter(cpi_pages),
                 [&](const glyphset_font::CpiCodePage &page) {
                     return page.screen &&
                            std::none_of(cpi_pages.begin(), cpi_pages.end(),
                                         [&](const glyphset_font::CpiCodePage &p) { return p.number == page.number; });
                 });
    return static_cast<int>(cpi_pages.size());
}

int glyphset_font_cpi_page_number(int index)
{
    return index >= 0 && index < static_cast<int>(cpi_pages.size()) ? cpi_pages[std::size_t(index)].number : 0;
}

// The sizes code page `index` holds: 1 an 8x16, 2 an 8x14, 4 an 8x8.
int glyphset_font_cpi_page_sizes(int index)
{
    return (cpi_font(index, 16) != nullptr ? 1 : 0) | (cpi_font(index, 14) != nullptr ? 2 : 0) |
           (cpi_font(index, 8) != nullptr ? 4 : 0);
}

// The font of `lines` lines of code page `index` of the CPI at `bytes`
// (the one listed last), each glyph at the top of a cell of 16 lines, as
// the file holds it: 0 with the cells at glyphset_font_cpi_cells(), -1 if
// the code page has no such font or its glyphs lie outside the file.
int glyphset_font_cpi_read(const std::uint8_t *bytes, int size, int index, int lines)
{
    cpi_cells.fill(0);
    const glyphset_font::CpiFont *font = cpi_font(index, lines);
    if (font == nullptr)
        return -1;
    const std::span<const std::uint8_t> file(bytes, static_cast<std::size_t>(size));
    for (int code = 0; code < glyphset_font::glyph_count; ++code) {
        const auto rows = glyphset_font::cpi_glyph(file, *font, code);
        if (!rows)
            return -1;
        std::copy(rows->begin(), rows->end(), cpi_cells.begin() + std::ptrdiff_t(code) * glyphset_font::cell_height);
    }
    return 0;
}

const std::uint8_t *glyphset_font_cpi_cells()
{
    return cpi_cells.data();
}

const std::uint8_t *glyphset_font_cells()
{
    return last_font.cells.data();
}
int glyphset_font_missing_count()
{
    return static_cast<int>(last_font.missing_codes.size());
}
const int *glyphset_font_missing_codes()
{
    return last_font.missing_codes.data();
}
const char *glyphset_font_message()
{
    return last_message.c_str();
}
}
