// A second statement of how the command tail becomes words: a word is a run
// of plain characters and quoted stretches, matched by a regular expression,
// with its quotes then dropped. The splitter walks the tail character by
// character instead; the fuzzer holds the two against each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

// The words of the tail at PSP:80h (length byte, text): the text ends at the
// first CR or after the length byte's count, which is believed up to 127.
std::vector<std::string> tail_words(const uint8_t *tail);

} // namespace oracle
