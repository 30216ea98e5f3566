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
#include <sstream>
#include <string>
#include <vector>

#include "glyphset_font/tool_main.h"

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

// std::cerr and std::cout led into buffers of their own for one run.
class Captured {
public:
    Captured() : err_(std::cerr.rdbuf(errors_.rdbuf())), out_(std::cout.rdbuf(dropped_.rdbuf())) {}
    ~Captured()
    {
        std::cerr.rdbuf(err_);
        std::cout.rdbuf(out_);
    }
    Captured(const Captured &) = delete;
    Captured &operator=(const Captured &) = delete;
    std::string errors() const { return errors_.str(); }

private:
    std::ostringstream errors_, dropped_;
    std::streambuf *err_, *out_;
};

} // namespace

int main()
{
    for (std::vector<std::string> arguments; read_request(arguments);) {
        std::string errors;
        int status = 0;
        {
            const Captured captured;
            status = glyphset_font::tool_main(arguments);
            errors = captured.errors();
        }
        if (std::printf("%d %zu\n", status, errors.size()) < 0 ||
            std::fwrite(errors.data(), 1, errors.size(), stdout) != errors.size() || std::fflush(stdout) != 0)
            return 1; // the test that asked has gone
    }
    return 0;
}
