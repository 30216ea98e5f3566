// The name rule as a table of cases: what check_font_name must answer for
// each form of name. Shared by the validator's own tests and by the tests of
// the fuzzer's independent model of the rule.
#pragma once

#include <string>

namespace name_rule {

struct NameCase {
    std::string name;
    bool accepted;
};

inline std::string with_char(char c)
{
    return std::string("A") + c + "B";
}

inline const std::string long_drive_path = "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFG";
inline const std::string long_relative_path = "ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\A";

inline const NameCase name_cases[] = {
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

// Characters between two letters: "A" + c + "B".
inline const std::string allowed_chars = "!#$%&'()-<>?@^_`{}";
inline const std::string refused_chars = " \"*+,/;=[]|\x7e\x7f\x80\xa0\xe1\xff\x01\x09\x1a\x1f";

} // namespace name_rule
