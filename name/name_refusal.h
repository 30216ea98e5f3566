// Why GLYPHSET refuses a font file name, in words, for the host tools:
// glyphset-font's warning on an output name, ./try's notes. GLYPHSET.COM
// only says that it refuses a name, and this file is never built into it.
#pragma once

#include <optional>
#include <string>

// Nothing when GLYPHSET takes `name`; otherwise the first part of its name
// rule that `name` breaks, as a clause ("a dot may not be a name's first or
// second character"). It takes the rule's character table and limits from
// their one source in name/, as check_font_name does, and its tests hold
// its verdicts against check_font_name's.
std::optional<std::string> name_refusal(const std::string &name);
