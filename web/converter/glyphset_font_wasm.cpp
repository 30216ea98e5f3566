// The converter's entry points for the web page: plain C functions over the
// WebAssembly memory. One conversion at a time; its result stays readable
// until the next one.
#include <cstdint>
#include <span>
#include <string>

#include "glyphset_font/core/convert_core.h"
#include "web/converter/code_page_tables.h"

namespace {

enum Outcome { Converted = 0, BadInput = 1, NeedsHostTool = 2, UnknownCodePage = 3 };

glyphset_font::ConvertedFont last_font;
std::string last_message;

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

// Converts `size` bytes at `bytes` for code page `code_page`; `place` is 0
// (the format's default), 1 (top) or 2 (centre). Returns an Outcome.
int glyphset_font_convert(const std::uint8_t *bytes, int size, int code_page, int place)
{
    last_font = {};
    last_message.clear();
    const glyphset_font::CodePageTable *table = find_code_page(code_page);
    if (table == nullptr) {
        last_message = "unknown code page " + std::to_string(code_page);
        return UnknownCodePage;
    }
    auto result = glyphset_font::convert_core(std::span(bytes, static_cast<std::size_t>(size)), *table, place_from(place));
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
