// glyphset-font's command line run many times in one process, for the test
// that converts every Debian font twice: a start under the sanitisers costs
// more than most conversions (18 ms, the leak check's scan of 9 MB of
// their records included), and the leak check at the end still covers
// every run.
//
// Each request on stdin is the run's arguments, each ended by a NUL, and
// one NUL more. Each answer on stdout is "STATUS LENGTH\n" and then the
// LENGTH bytes the run wrote on stderr; what it writes on stdout is
// dropped. A fault that the sanitisers find ends the process, their report
// on its own stderr.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "glyphset_font/tests/run_tool.h"

namespace {

// The next request's arguments, or false at the end of the input.
bool read_request(std::vector<std::string> &arguments)
{
    arguments.clear();
    for (std::string word; std::getline(std::cin, word, '\0');) {
        if (word.empty())
            return true;
        arguments.push_back(word);
    }
    return false;
}

} // namespace

int main()
{
    for (std::vector<std::string> arguments; read_request(arguments);) {
        const fonttest::ToolRun run = fonttest::run_tool(arguments);
        if (std::printf("%d %zu\n", run.status, run.errors.size()) < 0 ||
            std::fwrite(run.errors.data(), 1, run.errors.size(), stdout) != run.errors.size() ||
            std::fflush(stdout) != 0)
            return 1; // the test that asked has gone
    }
    return 0;
}
