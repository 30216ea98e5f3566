#pragma once
// The code page a fuzz input picks by a number: the tool's known code
// pages in turn, each table made once.
#include <cstddef>
#include <map>
#include <span>

#include "glyphset_font/code_pages.h"

namespace fuzz {

inline int code_page_number(std::size_t choice)
{
    const std::span<const int> pages = glyphset_font::known_code_pages();
    return pages[choice % pages.size()];
}

inline const glyphset_font::CodePageTable &code_page_for(std::size_t choice)
{
    static std::map<int, glyphset_font::CodePageTable> tables;
    const int number = code_page_number(choice);
    auto found = tables.find(number);
    if (found == tables.end())
        found = tables.emplace(number, glyphset_font::code_page_table(number)).first;
    return found->second;
}

} // namespace fuzz
