#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "name/check_font_name.h"
#include "name/name_char_table.h"

namespace {

struct NameCase {
    std::string name;
    bool accepted;
};

std::string with_char(char c)
{
    return std::string("A") + c + "B";
}

const std::string long_drive_path = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFG";
const std::string long_relative_path = "ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\A";

const NameCase name_cases[] = {
    {"", false},
    {long_drive_path, true},
    {long_drive_path + "H", false},
    {long_relative_path, true},
    {long_relative_path + "B", false},
    {std::string(64, 'A'), false},
    {std::string(100, 'A'), false},
    {"A", true},
    {"AB", true},
    {"C:", false},
    {"C:\\", false},
    {"C:\\X", true},
    {"C:X", true},
    {"c:\\x", true},
    {"Z:X", true},
    {"A:B", true},
    {"1:X", false},
    {"@:X", false},
    {"[:X", false},
    {"`:X", false},
    {"\x80:X", false},
    {":X", false},
    {"AB:X", false},
    {"ABC:X", false},
    {"C:A:B", false},
    {"\\X", false},
    {"\\FONTS\\COURIER.FNT", false},
    {"X\\", false},
    {"C:\\FONTS\\", false},
    {"A\\\\B", false},
    {"C:\\\\X", false},
    {"C:\\FONTS\\EGA\\COURIER.FNT", true},
    {"FONTS\\EGA\\COURIER", true},
    {"C:FONTS\\COURIER.FNT", true},
    {"C:\\A1\\B2\\C3\\D4\\E5\\F6\\G7\\FONT.FNT", true},
    {".", false},
    {"..", false},
    {"C:\\.\\XY", false},
    {"..\\XY", false},
    {"C:.", false},
    {".FNT", false},
    {"A.FNT", false},
    {"AB.FNT", true},
    {"ABCDEFGH", true},
    {"ABCDEFGHI", false},
    {"ABCDEFGH.FNT", true},
    {"ABCDEFGH.FONT", false},
    {"AB.FONT", false},
    {"ABCDEFGHIJ.X", true},
    {"ABCDEFGHIJK.", true},
    {"ABCDEFGHIJKL.", false},
    {"ABCDEFGHIJ.XY", false},
    {"AB.", true},
    {"AB.C.D", true},
    {"AB..C", true},
    {"A..", false},
    {"AB.CDEF.G", false},
    {"ABC.D.EFGH", false},
    {"C:\\FONT.DIR\\X", true},
    {"C:\\ABCDEFGHI\\X", false},
    {"C:\\A.B\\XY", false},
    {"AB.\\XY", true},
    {"courier.fnt", true},
    {"EGA0816.FNT", true},
    {"!AB", true},
    {"?AB", true},
    {"*AB", false},
    {"~AB", false},
};

TEST(CheckFontName, AcceptsOrRefusesEachFormOfName)
{
    for (const NameCase &c : name_cases)
        EXPECT_EQ(check_font_name(c.name.c_str()), c.accepted ? -1 : 0) << '"' << c.name << '"';
}

TEST(CheckFontName, EachCharacterBetweenTwoLettersFollowsTheTable)
{
    const std::string allowed = "!#$%&'()-<>?@^_`{}";
    const std::string refused = " \"*+,/;=[]|\x7e\x7f\x80\xa0\xe1\xff\x01\x09\x1a\x1f";
    for (char c : allowed)
        EXPECT_EQ(check_font_name(with_char(c).c_str()), -1) << "code " << int(uint8_t(c));
    for (char c : refused)
        EXPECT_EQ(check_font_name(with_char(c).c_str()), 0) << "code " << int(uint8_t(c));
}

TEST(NameCharTable, HoldsEachAllowedCodeAndZeroForTheRest)
{
    int allowed = 0;
    for (int c = name_table_first; c <= name_table_last; ++c) {
        uint8_t entry = name_char_table[c - name_table_first];
        EXPECT_TRUE(entry == 0 || entry == c) << "code " << c;
        allowed += entry != 0;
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
