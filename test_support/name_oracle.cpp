#include "test_support/name_oracle.h"

#include <regex>
#include <string>

namespace oracle {

namespace {

// The 80 characters that may stand in a component, besides the dot.
const std::string allowed = R"([!#-)\-0-9<>?@A-Z^_`a-z{}])";

// A component: 1 to 8 characters without a dot; or, with a dot, 12
// characters at most in all, at least two before the first dot and at most
// three after it (later dots among those three).
const std::string component =
    "(?:" + allowed + "{1,8}" + "|(?=[^\\\\]{3,12}(?:\\\\|$))" + allowed + "{2,}\\.(?:" + allowed + "|\\.){0,3})";

// An optional drive letter and colon, then one optional backslash, then the
// components. Anything else, a colon elsewhere included, is refused.
const std::regex name_rule("^(?:[A-Za-z]:\\\\?)?" + component + "(?:\\\\" + component + ")*$");

} // namespace

bool name_is_accepted(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    return std::regex_match(name.begin(), name.end(), name_rule);
}

} // namespace oracle
