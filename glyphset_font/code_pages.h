#pragma once
// The DOS code pages the tool knows, as the character of each code: 20h-FFh
// from glibc's iconv, 01h-1Fh and 7Fh the symbols the adapter shows for
// them, 00h blank.
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

class UnknownCodePage : public std::runtime_error {
public:
    explicit UnknownCodePage(int number);
};

// In ascending order; 437 is the default.
std::span<const int> known_code_pages();
// The same as a line of text: "437, 737, ..., 1125".
std::string known_code_page_list();

// The Unicode character of each byte of an 8-bit character set that glibc's
// iconv knows by `charset` (an iconv name); 0 where the set leaves a byte
// undefined. Nothing when iconv does not know the set.
std::optional<CodePageTable> byte_characters(const std::string &charset);

// Throws UnknownCodePage for a number not in known_code_pages(), and
// std::runtime_error when iconv cannot convert it.
CodePageTable code_page_table(int number);

// `table` with what the adapter shows for the control codes: 01h-1Fh and
// 7Fh the PC's symbols (☺ ☻ ♥ ... ▼, ⌂), 00h blank. An IBM code page as
// iconv reads it has control characters there.
CodePageTable with_pc_symbols(CodePageTable table);

} // namespace glyphset_font
