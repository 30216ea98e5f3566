#pragma once
// What the user must know about the codes of a converted font: those it
// lacks, those too wide, those drawn by a stand-in, and a font that came
// out blank. Each font the tool reads is told of in the same words, the
// --with-8x8 and --with-8x14 fonts of a CPI as the main one.
#include <string>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/converted_font.h"

namespace glyphset_font {

// One line each on stderr, after `prefix` ("glyphset-font: FILE: ");
// `verbose` names the stand-ins' characters.
void report_codes(const std::string &prefix, const ConvertedFont &font, const CodePageTable &code_page, bool verbose);

} // namespace glyphset_font
