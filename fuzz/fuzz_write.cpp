// glyphset-font's writers, from any 256 cells: a format the table of
// formats writes is written and read back by the tool's own readers, so a
// writer added to the table is fuzzed with the others. The first byte of
// each input picks the code page and whether an 8x8 font rides along (as
// export --small-from gives a CPI one), the second the writer, one an
// input, so that each input costs one round trip; the next 4,096 are the
// cells and the 2,048 after them the 8x8 font, zeros where the input ends.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <span>
#include <vector>

#include "fuzz/code_page_choice.h"
#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/formats/named_codes.h"

using namespace glyphset_font;

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

bool same_cell(const std::array<std::uint8_t, font_size> &a, int code_a, const std::array<std::uint8_t, font_size> &b,
               int code_b)
{
    const auto at_a = std::ptrdiff_t(code_a) * cell_height, at_b = std::ptrdiff_t(code_b) * cell_height;
    return std::equal(a.begin() + at_a, a.begin() + at_a + cell_height, b.begin() + at_b);
}

bool blank_cell(const std::array<std::uint8_t, font_size> &a, int code)
{
    const auto at = std::ptrdiff_t(code) * cell_height;
    return std::all_of(a.begin() + at, a.begin() + at + cell_height, [](std::uint8_t row) { return row == 0; });
}

constexpr int no_character = -1;

// For each code of a code page, the code that a file keyed by character
// alone gives its glyph: its own when a character names it, else the
// first code that shows its character; no_character when it has none.
// Found once for each code page, not for each input.
const std::array<int, glyph_count> &code_by_character(std::size_t choice)
{
    static std::map<int, std::array<int, glyph_count>> found;
    const int number = fuzz::code_page_number(choice);
    auto at = found.find(number);
    if (at != found.end())
        return at->second;
    const CodePageTable &code_page = fuzz::code_page_for(choice);
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    std::map<char32_t, int> named_code;
    for (int code = 0; code < glyph_count; ++code)
        if (named[std::size_t(code)])
            named_code.emplace(code_page[std::size_t(code)], code);
    std::array<int, glyph_count> out{};
    for (int code = 0; code < glyph_count; ++code) {
        const auto by_character = named_code.find(code_page[std::size_t(code)]);
        out[std::size_t(code)] = by_character != named_code.end() ? by_character->second : no_character;
    }
    return found.emplace(number, out).first->second;
}

// What `entry` writes of `font` comes back as its own format, each code's
// cell as it was. A file keyed by character alone (Unifont's hex; OpenType,
// where FreeType finds a glyph by its character) cannot keep apart a code
// without a character or one whose character an earlier code shows: there
// each code comes back as the first code showing its character, blank when
// it has none. The hex writer warns exactly when a code so comes back
// changed; no other writer warns.
void check_round_trip(const FormatEntry &entry, const FontToWrite &font, const std::array<int, glyph_count> &source)
{
    auto written = entry.write(font);
    require(written.ok());
    const std::vector<std::uint8_t> &bytes = written.value().bytes;
    // A raw font has no signature: its cells can begin like another format's file.
    const FormatEntry *recognised = detect_format(bytes);
    const bool own = recognised != nullptr && recognised->format == entry.format;
    require(own || entry.format == FontFormat::Raw);
    if (!own)
        return;
    const ReadRequest request{*font.code_page, font.code_page_number, true, true, cell_height};
    auto back = convert_core(bytes, request, Place::Default, Cut::Vga, host_readers());
    require(back.ok());
    const std::array<std::uint8_t, font_size> &cells = back.value().cells;
    const bool by_character = entry.format == FontFormat::OpenType || entry.format == FontFormat::UnifontHex;
    bool all_kept = true;
    for (int code = 0; code < glyph_count; ++code) {
        const int named_as = source[std::size_t(code)];
        const bool kept = same_cell(cells, code, font.cells, code);
        all_kept = all_kept && kept;
        if (!by_character)
            require(kept);
        else if (named_as == no_character)
            require(blank_cell(cells, code));
        else
            require(same_cell(cells, code, font.cells, named_as));
    }
    const bool warned = !written.value().warnings.empty();
    require(warned == (entry.format == FontFormat::UnifontHex && !all_kept));
}

// The entries that write, in the table's order.
const std::vector<const FormatEntry *> &writers()
{
    static const std::vector<const FormatEntry *> found = [] {
        std::vector<const FormatEntry *> out;
        std::copy_if(format_table().begin(), format_table().end(), std::back_inserter(out),
                     [](const FormatEntry *entry) { return entry->write != nullptr; });
        return out;
    }();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const FormatEntry &entry = *writers()[data[1] % writers().size()];
    const std::span<const std::uint8_t> body(data + 2, size - 2);
    ConvertedFont font;
    std::copy_n(body.begin(), std::min(body.size(), font_size), font.cells.begin());
    std::array<std::uint8_t, small_font_size> small{};
    if (body.size() > font_size)
        std::copy_n(body.begin() + font_size, std::min(body.size() - font_size, small_font_size), small.begin());
    const bool with_small = (choice & 0x20) != 0;

    const std::size_t page = choice & 0x1F;
    const int number = fuzz::code_page_number(page);
    const CodePageTable &code_page = fuzz::code_page_for(page);
    // A font whose ink spans more than 14 lines has no EGA cut: its CPI
    // holds the 8x16 alone, its OpenType font one strike.
    const auto ega = cut_for_ega(font);
    check_round_trip(
        entry, {font.cells, number, &code_page, ega ? &ega.value().cells : nullptr, with_small ? &small : nullptr},
        code_by_character(page));
    return 0;
}
