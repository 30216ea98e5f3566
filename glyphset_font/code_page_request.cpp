#include "glyphset_font/code_page_request.h"

#include <algorithm>

#include "glyphset_font/code_pages.h"

namespace glyphset_font {

bool is_known_code_page(int number)
{
    const auto known = known_code_pages();
    return std::find(known.begin(), known.end(), number) != known.end();
}

std::optional<CodePageTable> known_code_page_table(int number)
{
    if (!is_known_code_page(number))
        return std::nullopt;
    return code_page_table(number);
}

CodePageRequest::CodePageRequest(int number, bool given)
    : table_(known_code_page_table(number).value_or(CodePageTable{})), request_{table_, number, given,
                                                                                is_known_code_page(number)}
{
}

} // namespace glyphset_font
