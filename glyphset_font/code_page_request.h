#pragma once
// The code page a command asks for, as readers and writers take it: its
// number, and its table when the tool has one.
#include <optional>
#include <string>

#include "glyphset_font/code_pages.h"
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

bool is_known_code_page(int number);

// The table of a code page the tool knows, or nothing.
std::optional<CodePageTable> known_code_page_table(int number);

// A request and the table it refers to, kept together.
class CodePageRequest {
public:
    CodePageRequest(int number, bool given);
    CodePageRequest(const CodePageRequest &) = delete;
    CodePageRequest &operator=(const CodePageRequest &) = delete;
    const ReadRequest &request() const { return request_; }

private:
    CodePageTable table_{};
    ReadRequest request_;
};

} // namespace glyphset_font
