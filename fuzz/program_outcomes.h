// The lines that GLYPHSET may write after its banner, each with the exit
// status it ends with, as regular expressions: a statement of the program's
// outcomes apart from the program's own message table.
#pragma once

#include <string>
#include <vector>

namespace oracle {

// The exit status of each outcome whose line is all of `rest` (the output
// after the banner); a run that is right has exactly one.
std::vector<int> outcome_statuses(const std::string &rest);

} // namespace oracle
