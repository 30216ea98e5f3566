#pragma once
// The code pages the web page offers for conversion. The tables are made at
// build time by make_code_page_tables from glibc's iconv, as the host tool
// makes them, because the browser has no iconv.
#include "glyphset_font/core/code_page_table.h"

namespace glyphset_web {

struct CodePageEntry {
    int number;
    glyphset_font::CodePageTable table;
};

extern const CodePageEntry code_page_tables[];
extern const int code_page_table_count;

} // namespace glyphset_web
