// Fitting glyphs into 8x16 cells: where shorter glyphs go, what counts as
// missing, and which order the codes get.
#include <gtest/gtest.h>

#include "glyphset_font/core/cell_place.h"
#include "glyphset_font/core/lay_out_font.h"

namespace {

using namespace glyphset_font;

SourceFont font_of_height(int height, std::optional<int> ascent = std::nullopt)
{
    SourceFont font;
    font.height = height;
    font.ascent = ascent;
    return font;
}

TEST(LayOutFont, TopLineOfShorterGlyphs)
{
    struct Case {
        int height;
        std::optional<int> ascent;
        Place place;
        int top;
    } const cases[] = {
        {16, {}, Place::Default, 0},
        {14, {}, Place::Default, 1},
        {8, {}, Place::Default, 4},
        {13, {}, Place::Default, 1},
        {14, {}, Place::Top, 0},
        {14, {}, Place::Centre, 1},
        // A baseline goes on the VGA font's: 12 lines above it.
        {13, 11, Place::Default, 1},
        {15, 12, Place::Default, 0},
        {12, 9, Place::Default, 3},
        {10, 4, Place::Default, 6}, // no lower than the cell allows
        {16, 14, Place::Default, 0},
        {12, 14, Place::Default, 0}, // nor higher
        {13, 11, Place::Top, 0},
        {12, 9, Place::Centre, 2}, // an explicit --place wins
    };
    for (const Case &c : cases)
        EXPECT_EQ(top_line(font_of_height(c.height, c.ascent), c.place), c.top)
            << c.height << " lines, ascent " << c.ascent.value_or(-1) << ", place " << int(c.place);
}

CodePageTable latin_table()
{
    CodePageTable table{};
    for (int code = 1; code < 256; ++code)
        table[code] = char32_t(code);
    return table;
}

TEST(LayOutFont, ReordersByCharacterAndListsWhatIsMissing)
{
    SourceFont font = font_of_height(16);
    font.glyph_of_char.emplace();
    auto add = [&](char32_t ch, int width, std::uint8_t ink) {
        font.glyph_of_char->emplace(ch, font.glyphs.size());
        font.glyphs.push_back({width, width <= 8 ? std::vector<std::uint8_t>(16, ink) : std::vector<std::uint8_t>{}});
    };
    add(U'A', 8, 0x18);
    add(U'B', 16, 0xFF); // too wide: blank, and named as wide
    add(0x263A, 8, 0x3C);
    add(U'\0', 8, 0xFF); // a glyph for NUL is never used: 00h stays blank
    CodePageTable table = latin_table();
    table[0x01] = 0x263A;
    const ConvertedFont out = lay_out_font(font, table, Place::Default);
    auto glyph = [&](std::ptrdiff_t code) {
        return std::vector<std::uint8_t>(out.cells.begin() + code * 16, out.cells.begin() + code * 16 + 16);
    };
    EXPECT_EQ(glyph('A'), std::vector<std::uint8_t>(16, 0x18));
    EXPECT_EQ(glyph(0x01), std::vector<std::uint8_t>(16, 0x3C));
    EXPECT_EQ(glyph('B'), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(glyph(0x00), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(glyph(' '), std::vector<std::uint8_t>(16, 0));
    // Every code but 00h, the space, the two found ones and the wide one.
    EXPECT_EQ(out.missing_codes.size(), 256u - 5);
    EXPECT_EQ(std::count(out.missing_codes.begin(), out.missing_codes.end(), 'B'), 0);
    EXPECT_EQ(out.wide_codes, std::vector<int>{'B'});
    EXPECT_EQ(out.widest, 16);
    EXPECT_EQ(out.drawn_count, 2);
    EXPECT_EQ(std::count(out.missing_codes.begin(), out.missing_codes.end(), ' '), 0);
    EXPECT_EQ(std::count(out.missing_codes.begin(), out.missing_codes.end(), 0), 0);
}

// A console font's table can put a glyph at a code directly, as U+F000 +
// the code; in other fonts those are private characters like any other.
TEST(LayOutFont, GlyphsPutAtACodeDirectly)
{
    constexpr std::ptrdiff_t code = 0x80;
    constexpr std::uint8_t by_char = 0x11, direct = 0x22, blank = 0;
    struct Case {
        bool console_table;
        char32_t ch; // the code page's character for the code; 0 for none
        bool has_char, has_direct;
        std::uint8_t ink;
        bool missing;
    } const cases[] = {
        {true, 0, false, true, direct, false},     {true, 0, false, false, blank, false},
        {false, 0, false, true, blank, false},     {true, U'X', true, true, direct, false},
        {true, U'X', false, true, direct, false},  {true, U'X', true, false, by_char, false},
        {false, U'X', true, true, by_char, false}, {true, U'X', false, false, blank, true},
    };
    for (const Case &c : cases) {
        SourceFont font = font_of_height(16);
        font.glyph_of_char.emplace();
        font.direct_entries = c.console_table;
        auto add = [&](char32_t ch, std::uint8_t ink) {
            font.glyph_of_char->emplace(ch, font.glyphs.size());
            font.glyphs.push_back({8, std::vector<std::uint8_t>(16, ink)});
        };
        if (c.has_char)
            add(U'X', by_char);
        if (c.has_direct)
            add(direct_to_font(code), direct);
        CodePageTable table{};
        table[code] = c.ch;
        const ConvertedFont out = lay_out_font(font, table, Place::Default);
        SCOPED_TRACE(testing::Message() << "console table " << c.console_table << ", character " << int(c.ch)
                                        << ", glyphs by character " << c.has_char << " and direct " << c.has_direct);
        EXPECT_EQ(std::vector<std::uint8_t>(out.cells.begin() + code * 16, out.cells.begin() + (code + 1) * 16),
                  std::vector<std::uint8_t>(16, c.ink));
        EXPECT_EQ(std::count(out.missing_codes.begin(), out.missing_codes.end(), code), c.missing ? 1 : 0);
    }
}

TEST(LayOutFont, WithoutCharactersGlyphIStaysAtCodeI)
{
    SourceFont font = font_of_height(8);
    for (int g = 0; g < 300; ++g)
        font.glyphs.push_back({8, std::vector<std::uint8_t>(8, std::uint8_t(g))});
    const ConvertedFont out = lay_out_font(font, latin_table(), Place::Top);
    EXPECT_TRUE(out.missing_codes.empty());
    for (int code : {0x00, 0x20, 0x41, 0xFF}) {
        const std::size_t first = std::size_t(code) * 16;
        EXPECT_EQ(out.cells[first], code);
        EXPECT_EQ(out.cells[first + 7], code);
        EXPECT_EQ(out.cells[first + 8], 0);
    }
}

} // namespace
