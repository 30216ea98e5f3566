#pragma once
// Reads a font file of any format the tool knows and fits it into the
// adapter's 256 cells of 8x16.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "glyphset_font/core/convert_core.h"

namespace glyphset_font {

// Bad input: names the file and says what is wrong with it.
class InputError : public std::runtime_error {
public:
    InputError(const std::filesystem::path &path, const std::string &problem);
};

// The whole file; refuses a directory, an empty or an unreadable file.
std::vector<std::uint8_t> read_input_file(const std::filesystem::path &path);

// Recognises the format by content (gzip around any of them included):
// the core's formats, or BDF, PCF and FON/FNT through FreeType.
ConvertedFont convert_font_file(const std::filesystem::path &path, const CodePageTable &code_page, Place place);

} // namespace glyphset_font
