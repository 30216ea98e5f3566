#pragma once
// Reads a font of any format the tool knows and fits it into the adapter's
// 256 cells of 8x16.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/font_format.h"

namespace glyphset_font {

// Bad input: names the file and says what is wrong with it.
class InputError : public std::runtime_error {
public:
    InputError(const std::filesystem::path &path, const std::string &problem);
};

// A file that is no font of any format the tool knows (the tool exits with
// 3, not 1), so that a caller can tell it from a damaged font.
class UnknownFormatError : public InputError {
public:
    using InputError::InputError;
};

// The whole file; refuses a directory, what is not a regular file (a FIFO,
// a device), an empty or an unreadable file (an empty one with
// UnknownFormatError).
std::vector<std::uint8_t> read_input_file(const std::filesystem::path &path);

// The readers the host adds to the core's: BDF, PCF and FON/FNT through
// FreeType, and gzip, xz and bzip2 around any format through zlib,
// liblzma and libbz2.
std::span<const HostReader> host_readers();

// Recognises the format by content and converts the font; the error says
// what is wrong, without a file name. For an EGA (request.lines 14), a
// font that holds its own for 14 lines gives that one (it is not cut here).
Result<ConvertedFont> convert_font_bytes(std::span<const std::uint8_t> bytes, const ReadRequest &request, Place place);

// The same for a file; throws InputError (or UnknownFormatError) naming it,
// or UsageError (the code page asked does not suit the file).
ConvertedFont convert_font_file(const std::filesystem::path &path, const ReadRequest &request, Place place);

} // namespace glyphset_font
