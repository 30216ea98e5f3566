#pragma once
// The DOS code pages the tool knows, as the character of each code: 20h-FFh
// from glibc's iconv, 01h-1Fh and 7Fh the symbols the adapter shows for
// them, 00h blank.
#include <span>
#include <stdexcept>

#include "fonttool/core/code_page_table.h"

namespace fontconv {

class UnknownCodePage : public std::runtime_error {
public:
    explicit UnknownCodePage(int number);
};

// In ascending order; 437 is the default.
std::span<const int> known_code_pages();

// Throws UnknownCodePage for a number not in known_code_pages(), and
// std::runtime_error when iconv cannot convert it.
CodePageTable code_page_table(int number);

} // namespace fontconv
