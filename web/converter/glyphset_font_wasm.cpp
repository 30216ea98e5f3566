// The converter's entry points for the web page: plain C functions over the
// WebAssembly memory. One conversion at a time; its result stays readable
// until the next one.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/font_format.h"
#include "glyphset_font/core/psf2_export.h"
#include "name/check_font_name.h"
#include "web/converter/code_page_tables.h"

namespace {

enum Outcome { Converted = 0, BadInput = 1, NeedsHostTool = 2, UnknownCodePage = 3 };

glyphset_font::ConvertedFont last_font;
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
    return glyphset_font::convert_core(bytes, table, place, for_ega ? glyphset_font::Cut::Ega : glyphset_font::Cut::Vga,
                                       code_page);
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

// The table of formats (font_format.cpp), strongest signature first: the
// page takes their names and which the core reads from here.
int glyphset_font_format_count()
{
    return static_cast<int>(glyphset_font::format_table().size());
}

const char *glyphset_font_format_name(int index)
{
    return index >= 0 && index < glyphset_font_format_count() ? glyphset_font::format_table()[index]->name : "";
}

// 1 when the core reads the format, 0 when only the host tool does.
int glyphset_font_format_reads(int index)
{
    const bool reads =
        index >= 0 && index < glyphset_font_format_count() && glyphset_font::format_table()[index]->read != nullptr;
    return reads ? 1 : 0;
}

// The index in the table of the format the bytes carry, -1 for none.
int glyphset_font_format_detect(const std::uint8_t *bytes, int size)
{
    const auto table = glyphset_font::format_table();
    const glyphset_font::FormatEntry *entry =
        glyphset_font::detect_format(std::span(bytes, static_cast<std::size_t>(size)));
    const auto found = std::find(table.begin(), table.end(), entry);
    return found != table.end() ? static_cast<int>(found - table.begin()) : -1;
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
