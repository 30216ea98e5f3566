// The reasons that the host tools give for a refused name, held against
// the rule itself: a reason exactly when check_font_name refuses, over the
// rule's whole table of cases, and the reason that each part of the rule
// gives.
#include "name/name_refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "name/check_font_name.h"
#include "test_support/name_rule_cases.h"

namespace {

using namespace name_rule;

void expect_agrees_with_the_rule(const std::string &name)
{
    const bool refused = check_font_name(name.c_str()) == 0;
    const auto why = name_refusal(name);
    EXPECT_EQ(why.has_value(), refused) << '"' << name << "\": " << why.value_or("no reason");
    EXPECT_NE(why.value_or("?"), "") << name;
}

TEST(NameRefusal, GivesAReasonExactlyWhenTheRuleRefuses)
{
    for (const NameCase &c : name_cases)
        expect_agrees_with_the_rule(c.name);
    for (char c : allowed_chars + refused_chars)
        expect_agrees_with_the_rule(with_char(c));
    for (int code = 0; code < 256; ++code) // every byte at each place that treats it differently
        for (const std::string &name : {"A" + std::string(1, char(code)), std::string(1, char(code)) + ":X",
                                        "AB." + std::string(1, char(code)), "C:" + std::string(1, char(code))})
            expect_agrees_with_the_rule(name);
}

TEST(NameRefusal, NamesThePartOfTheRuleThatRefuses)
{
    const struct {
        std::string name, reason;
    } cases[] = {
        {"x.FNT", "a dot may not be a name's first or second character"},
        {".FNT", "a dot may not be a name's first or second character"},
        {"AB.FONT", "at most 3 characters may follow a name's first dot"},
        {"ABCDEFGHI", "a name without a dot may be at most 8 characters long"},
        {"ABCDEFGHIJ.XY", "a name with a dot may be at most 12 characters long, dots included"},
        {"converted.fnt", "a name with a dot may be at most 12 characters long, dots included"},
        {"my font.fnt", "a space may not stand in a name"},
        {"FONT~1.FNT", "\"~\" may not stand in a name"},
        {"A\x80"
         "B",
         "the code 80h may not stand in a name"},
        {"AB:X", "a colon may only follow a drive letter"},
        {"1:X", "only a drive letter, A to Z, may stand before a colon"},
        {"C:", "a drive needs a file name after it"},
        {"C:\\", "a drive needs a file name after it"},
        {"C:\\\\X", "two backslashes may not stand together"},
        {"C:\\FONTS\\", "a name may not end with a backslash"},
        {"\\FONTS\\A.FNT", "a name may start with a backslash only after a drive letter (C:\\)"},
        {"A\\\\B", "two backslashes may not stand together"},
        {"C:\\ABCDEFGHI\\X", "a name without a dot may be at most 8 characters long (\"ABCDEFGHI\")"},
        {"", "the name is empty"},
        {std::string(65, 'A'), "a name may be at most 64 characters long, drive and folders included"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(name_refusal(c.name).value_or("taken"), c.reason) << '"' << c.name << '"';
}

} // namespace
