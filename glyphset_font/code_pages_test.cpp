// The code page tables, against the code charts IBM published.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "glyphset_font/charsets.h"
#include "glyphset_font/code_pages.h"

namespace {

using glyphset_font::code_page_table;

TEST(CodePages, CharacterOfEachCode)
{
    struct Case {
        int code_page, code;
        char32_t ch;
    } const cases[] = {
        // Blank, the display symbols, the space and DEL's house, the same in every code page.
        {437, 0x00, 0},
        {437, 0x01, 0x263A},
        {437, 0x1F, 0x25BC},
        {866, 0x0F, 0x263C},
        {437, 0x20, 0x20},
        {437, 0x7F, 0x2302},
        {852, 0x7F, 0x2302},
        {437, 0x41, 'A'},
        // From iconv: letters, box drawing, the last code.
        {437, 0x80, 0x00C7},
        {437, 0xB0, 0x2591},
        {437, 0xC9, 0x2554},
        {437, 0xE1, 0x00DF},
        {437, 0xFE, 0x25A0},
        {437, 0xFF, 0x00A0},
        {850, 0x9B, 0x00F8},
        {850, 0xD5, 0x0131},
        {850, 0xF0, 0x00AD},
        {852, 0xA5, 0x0105},
        {852, 0xFD, 0x0159},
        {857, 0x98, 0x0130},
        {860, 0x84, 0x00E3},
        {861, 0x8B, 0x00D0},
        {863, 0x84, 0x00C2},
        {865, 0xAF, 0x00A4},
        {866, 0x80, 0x0410},
        {866, 0xEF, 0x044F},
        {866, 0xF0, 0x0401},
        {737, 0x80, 0x0391},
        {775, 0x80, 0x0106},
        // The code pages of later DOS versions: Cyrillic, 850 with the euro,
        // Hebrew, Greek and Ukrainian; the PC's symbols below 20h in each.
        {855, 0x80, 0x0452},
        {855, 0xEF, 0x2116},
        {858, 0xD5, 0x20AC},
        {858, 0x9B, 0x00F8},
        {862, 0x80, 0x05D0},
        {862, 0x9A, 0x05EA},
        {862, 0xA0, 0x00E1},
        {869, 0x86, 0x0386},
        {869, 0xA4, 0x0391},
        {869, 0xFE, 0x25A0},
        {1125, 0xF2, 0x0490},
        {1125, 0xF3, 0x0491},
        {1125, 0xF6, 0x0406},
        {855, 0x01, 0x263A},
        {862, 0x10, 0x25BA},
        {869, 0x7F, 0x2302},
        {1125, 0x1F, 0x25BC},
    };
    for (const Case &c : cases)
        EXPECT_EQ(code_page_table(c.code_page)[c.code], c.ch) << c.code_page << " code " << c.code;
}

// Every code has a character but 00h, and the codes CP857 and CP869 leave
// undefined (as IBM's charts do), which stay blank.
TEST(CodePages, OnlyNulAndUndefinedCodesAreBlank)
{
    const std::map<int, std::set<int>> undefined_codes = {
        {857, {0xD5, 0xE7, 0xF2}},
        {869, {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87, 0x93, 0x94}},
    };
    for (int number : glyphset_font::known_code_pages()) {
        const auto table = code_page_table(number);
        const auto undefined_here = undefined_codes.find(number);
        for (int code = 0; code < 256; ++code) {
            const bool undefined =
                code == 0 || (undefined_here != undefined_codes.end() && undefined_here->second.count(code) != 0);
            EXPECT_EQ(table[code] == 0, undefined) << number << " code " << code;
        }
    }
}

TEST(CodePages, TheListNamesEachOne)
{
    EXPECT_EQ(glyphset_font::known_code_page_list(),
              "437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866, 869, 1125");
}

TEST(CodePages, UnknownOnesAreRefused)
{
    for (int number : {0, 1252, 932, 438})
        EXPECT_THROW(code_page_table(number), glyphset_font::UnknownCodePage) << number;
}

// A Windows font's charset: an OEM font shows the adapter's symbols for
// its control codes, the others are iconv's ANSI sets.
TEST(CodePages, WindowsCharsets)
{
    struct Case {
        int charset, code;
        char32_t ch;
    } const cases[] = {
        {255, 0x01, 0x263A}, {255, 0x1F, 0x25BC}, {255, 0x7F, 0x2302}, {255, 0x80, 0x00C7}, {255, 0x41, 'A'},
        {0, 0x01, 0x0001},   {0, 0x80, 0x20AC},   {204, 0xC0, 0x0410}, {238, 0x8A, 0x0160},
    };
    for (const Case &c : cases) {
        const auto table = glyphset_font::windows_charset(c.charset).of_byte;
        ASSERT_TRUE(table) << "charset " << c.charset;
        EXPECT_EQ((*table)[c.code], c.ch) << "charset " << c.charset << " code " << c.code;
    }
    for (int unknown : {1, 2, 3})
        EXPECT_FALSE(glyphset_font::windows_charset(unknown).known()) << "charset " << unknown;
}

} // namespace
