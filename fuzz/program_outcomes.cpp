#include "fuzz/program_outcomes.h"

#include <regex>

namespace oracle {

namespace {

struct Outcome {
    std::regex line;
    int status;
};

const std::vector<Outcome> &outcomes()
{
    static const std::vector<Outcome> all = [] {
        const auto exact = [](const char *text) { return std::regex(text, std::regex::ECMAScript); };
        // A name in a message is any bytes (a line feed in it reaches the
        // console as CR LF, like any other).
        return std::vector<Outcome>{
            {exact("Enhanced Graphics Adapter is required !\r\n\a"), 1},
            {exact(R"(Format: GLYPHSET \[d:\]\[\\path\\\]filename\[\.ext\|\.FNT\])"
                   "\r\n"),
             2},
            {exact("\"[^]*\" is an invalid file name !\r\n\a"), 3},
            {exact("\"[^]*\" does not exist !\r\n\a"), 4},
            {exact("\"[^]*\" doesn't appear to be a font file !\r\n\a"), 5},
            {exact("EGA font \"[^]*\" loaded( & activated\\.|, but not activated\\.)\r\n"), 0},
        };
    }();
    return all;
}

} // namespace

std::vector<int> outcome_statuses(const std::string &rest)
{
    std::vector<int> statuses;
    for (const Outcome &outcome : outcomes())
        if (std::regex_match(rest, outcome.line))
            statuses.push_back(outcome.status);
    return statuses;
}

} // namespace oracle
