#pragma once
// export: the converted font written in the format its output's name says,
// from the table of formats.
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/converted_font.h"
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// Writes `font`, converted from inv.input by `request`, to inv.output, and
// tells on stderr what the writer says. A CPI also gets the EGA cut and the
// 8x8 font of --with-8x8. Throws UsageError (no table for a format that
// names characters) or another std::exception that names the file.
void export_font(const Invocation &inv, const ConvertedFont &font, const ReadRequest &request);

// The code pages of a CPI of several: those of a --codepage list, or, for
// a CPI read without --codepage, every one it holds, with those of its own
// 8x8 font (which it keeps). One code page or none: a file of one.
struct CodePageList {
    std::vector<int> numbers, own_small;
};
CodePageList cpi_code_pages(const Invocation &inv);

// Writes inv.output, a CPI of the code pages of `list`: in each, the input
// converted in it, with its EGA cut (or --with-8x14's) and its 8x8 (its
// own, or --with-8x8's), as export_font writes one.
void export_code_pages(const Invocation &inv, const CodePageList &list);

// The writers beside the table's that only the host tool has (WOFF2).
std::span<const FormatEntry *const> host_writers();

} // namespace glyphset_font
