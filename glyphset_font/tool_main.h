#pragma once
// glyphset-font's whole command line: what main runs, and what a test runs
// many times in one process. Its messages go to std::cerr, its help and
// reports to std::cout; it returns the exit status.
#include <string>
#include <vector>

namespace glyphset_font {

int tool_main(const std::vector<std::string> &arguments);

} // namespace glyphset_font
