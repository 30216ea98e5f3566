// The command-tail splitter against the regular-expression model of the
// word rule. The tail, the word buffer and argv are each exactly as large as
// the program's own, so the sanitiser stops any access past them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/tail_model.h"
#include "platform/command_tail.h"

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // PSP:80h-FFh: the length byte and 127 bytes, CR after the given ones.
    std::unique_ptr<uint8_t[]> tail(new uint8_t[1 + command_tail_max]);
    std::memset(tail.get(), '\r', 1 + command_tail_max);
    std::memcpy(tail.get(), data, std::min<size_t>(size, 1 + command_tail_max));

    std::unique_ptr<char[]> words(new char[command_words_size]);
    std::unique_ptr<char *[]> argv(new char *[command_argv_size]);
    char program[] = "GLYPHSET";
    const int argc = split_command_tail(tail.get(), words.get(), argv.get(), program);

    // Only the first word is split off.
    std::vector<std::string> expected = oracle::tail_words(tail.get());
    if (expected.size() > 1)
        expected.resize(1);
    require(argc == int(expected.size()) + 1);
    require(argv[0] == program && argv[argc] == nullptr);

    // The word lies at the start of the buffer, with its zero.
    const size_t tail_length = std::min<size_t>(tail[0], command_tail_max);
    size_t offset = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string &word = expected[i];
        require(word.size() <= tail_length);
        require(argv[i + 1] == words.get() + offset);
        require(std::memcmp(argv[i + 1], word.data(), word.size()) == 0 && argv[i + 1][word.size()] == 0);
        offset += word.size() + 1;
    }
    return 0;
}
