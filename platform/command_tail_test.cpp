#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/command_tail.h"

namespace {

// The word that the start-up splits off `text` as it stands at PSP:81h, with
// `length` in the byte before it (the text's own length unless given): none
// or one, as a list of argv[1..argc-1].
std::vector<std::string> split(const std::string &text, int length = -1)
{
    uint8_t tail[1 + 256] = {};
    tail[0] = uint8_t(length < 0 ? text.size() : length);
    std::copy(text.begin(), text.end(), tail + 1);
    char words[command_words_size + 1];
    words[command_words_size] = '#'; // must survive
    char *argv[command_argv_size];
    char program[] = "GLYPHSET";
    int argc = split_command_tail(tail, words, argv, program);
    EXPECT_TRUE(argc == 1 || argc == 2);
    EXPECT_EQ(words[command_words_size], '#');
    EXPECT_EQ(argv[argc], nullptr);
    EXPECT_EQ(argv[0], program);
    return std::vector<std::string>(argv + 1, argv + argc);
}

using Words = std::vector<std::string>;

TEST(SplitCommandTail, SplitsAtSpacesAndTabs)
{
    EXPECT_EQ(split(""), Words{});
    EXPECT_EQ(split("   \t "), Words{});
    EXPECT_EQ(split(" COURIER\r"), Words{"COURIER"});
    EXPECT_EQ(split("\tA  B\tC \r"), Words{"A"});
    EXPECT_EQ(split("A\tB"), Words{"A"});
    EXPECT_EQ(split("*.FNT ?"), Words{"*.FNT"}); // no wildcard expansion
}

TEST(SplitCommandTail, QuotesKeepSpacesAndDisappear)
{
    EXPECT_EQ(split(" \"A B\" C"), Words{"A B"});
    EXPECT_EQ(split(" A\"B C\"D"), Words{"AB CD"});
    EXPECT_EQ(split(" \"\" X"), Words{""});
    EXPECT_EQ(split("\"\t\"X Y"), Words{"\tX"});
    EXPECT_EQ(split(" \"OPEN TO THE END \r"), Words{"OPEN TO THE END "});
}

TEST(SplitCommandTail, StopsAtCarriageReturnOrTheLengthByte)
{
    EXPECT_EQ(split(" A\rB C"), Words{"A"});
    EXPECT_EQ(split(" \rA"), Words{});
    EXPECT_EQ(split("\"A\rB\""), Words{"A"}); // an open quote ends there too
    EXPECT_EQ(split(" ABCDEF", 3), Words{"AB"});
    EXPECT_EQ(split("  ABC", 2), Words{});
    // A length byte beyond 127 is not believed.
    std::string long_word(200, 'X');
    EXPECT_EQ(split(" " + long_word, 200), Words{std::string(126, 'X')});
}

TEST(SplitCommandTail, TheLongestTailsFitTheirBuffers)
{
    std::string many;
    for (int i = 0; i < 63; ++i)
        many += " A";
    many += " ";
    EXPECT_EQ(split(many), Words{"A"}); // 127 bytes, 63 words
    std::string tiny_words;
    for (int i = 0; i < 127; ++i)
        tiny_words += i % 2 != 0 ? '"' : 'B';
    EXPECT_EQ(split(tiny_words), Words{std::string(64, 'B')});
    std::string bytes;
    for (int i = 1; i < 128; ++i)
        bytes += char(i == '\r' ? 'x' : 0x80 + i);
    EXPECT_EQ(split(bytes), Words{bytes});
}

} // namespace
