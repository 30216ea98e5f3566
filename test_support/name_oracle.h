// A second statement of the DOS name rule, written as a regular expression
// over the whole name rather than as a scan of its components, so that the
// fuzzer can hold check_font_name against something that shares none of its
// code.
#pragma once

#include <string_view>

namespace oracle {

// True when `name` (the bytes before its terminating zero) is a name that
// GLYPHSET accepts: [d:][\]component{\component}, 64 characters at most.
bool name_is_accepted(std::string_view name);

} // namespace oracle
