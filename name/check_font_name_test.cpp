#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "name/check_font_name.h"
#include "name/name_char_table.h"
#include "test_support/name_rule_cases.h"

namespace {

using namespace name_rule;

TEST(CheckFontName, AcceptsOrRefusesEachFormOfName)
{
    for (const NameCase &c : name_cases)
        EXPECT_EQ(check_font_name(c.name.c_str()), c.accepted ? -1 : 0) << '"' << c.name << '"';
}

TEST(CheckFontName, EachCharacterBetweenTwoLettersFollowsTheTable)
{
    for (char c : allowed_chars)
        EXPECT_EQ(check_font_name(with_char(c).c_str()), -1) << "code " << int(uint8_t(c));
    for (char c : refused_chars)
        EXPECT_EQ(check_font_name(with_char(c).c_str()), 0) << "code " << int(uint8_t(c));
}

TEST(NameCharTable, HoldsEachAllowedCodeAndZeroForTheRest)
{
    int allowed = 0;
    for (int c = name_table_first; c <= name_table_last; ++c) {
        uint8_t entry = name_char_table[c - name_table_first];
        EXPECT_TRUE(entry == 0 || entry == c) << "code " << c;
        if (entry != 0)
            ++allowed;
    }
    EXPECT_EQ(sizeof name_char_table, 94u);
    EXPECT_EQ(allowed, 80);
    for (char c : std::string(". \\:"))
        EXPECT_EQ(name_char_table[uint8_t(c) - name_table_first], 0) << c;
    // The ends of the range: 7Dh is allowed, the codes just outside are not.
    EXPECT_EQ(check_name_part(1, "}"), -1);
    EXPECT_EQ(check_name_part(1, "~"), 0);
    EXPECT_EQ(check_name_part(1, "\x1f"), 0);
}

TEST(CheckNamePart, EndsAtTheGivenLengthNotAtAZero)
{
    EXPECT_EQ(check_name_part(8, "ABCDEFGHIJ"), -1);
    EXPECT_EQ(check_name_part(9, "ABCDEFGHIJ"), 0);
    EXPECT_EQ(check_name_part(0, "AB"), 0);
    EXPECT_EQ(check_name_part(2, "AB\\*"), -1);
}

TEST(CheckFontName, LeavesTheNameUnchangedAndReadsNoFurtherThan65Bytes)
{
    for (const NameCase &c : name_cases) {
        std::string copy = c.name;
        check_font_name(copy.c_str());
        EXPECT_EQ(copy, c.name);
    }
    // 65 characters without a zero: refused, and the bytes after are never
    // read (the sanitiser would report it).
    std::unique_ptr<char[]> unterminated(new char[65]);
    std::memset(unterminated.get(), 'A', 65);
    EXPECT_EQ(check_font_name(unterminated.get()), 0);
}

} // namespace
