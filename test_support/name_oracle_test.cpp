#include <gtest/gtest.h>

#include "test_support/name_oracle.h"
#include "test_support/name_rule_cases.h"

namespace {

using namespace name_rule;

// The model must agree with the rule's own table before the fuzzer may trust
// it as a judge.
TEST(NameOracle, AgreesWithTheTableOfTheNameRule)
{
    for (const NameCase &c : name_cases)
        EXPECT_EQ(oracle::name_is_accepted(c.name), c.accepted) << '"' << c.name << '"';
    for (char c : allowed_chars)
        EXPECT_TRUE(oracle::name_is_accepted(with_char(c))) << "code " << int(uint8_t(c));
    for (char c : refused_chars)
        EXPECT_FALSE(oracle::name_is_accepted(with_char(c))) << "code " << int(uint8_t(c));
}

TEST(NameOracle, CountsTheComponentAsAWholeAroundItsDots)
{
    // The lookahead bounds the component, not the name: a second component
    // of 12 with a dot passes, one of 13 does not.
    EXPECT_TRUE(oracle::name_is_accepted("AB\\ABCDEFGHIJ.X"));
    EXPECT_FALSE(oracle::name_is_accepted("AB\\ABCDEFGHIJK.X"));
    EXPECT_TRUE(oracle::name_is_accepted("ABCDEFGHIJ.X\\AB"));
    EXPECT_FALSE(oracle::name_is_accepted("ABCDEFGHIJKL.\\AB"));
    EXPECT_FALSE(oracle::name_is_accepted("A.\\B"));
}

} // namespace
