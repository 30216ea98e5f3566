#pragma once
// The host's side of the conversion: font files read whole, the readers
// that need the tool's libraries, and the errors that name the file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/input_bytes.h"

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
InputBytes read_input_file(const std::filesystem::path &path);

// The readers the host adds to the core's: BDF, PCF and FON/FNT through
// FreeType, and gzip, xz and bzip2 around any format through zlib,
// liblzma and libbz2.
std::span<const HostReader> host_readers();

// The file converted by convert_core with the host's readers; throws
// InputError (or UnknownFormatError) naming it, or UsageError (the code
// page asked does not suit the file). For an EGA (request.lines 14), a
// font that holds its own for 14 lines gives that one.
ConvertedFont convert_font_file(const std::filesystem::path &path, const ReadRequest &request, Place place,
                                Cut cut = Cut::Vga);

// The font in `path`, cut for `cut` (refused when it does not fit), with
// what it lacks taken from the fonts of `fill_from`, first one first. A
// file of several sizes gives the one for the cut (request.lines aside).
ConvertedFont convert_filled_font(const std::filesystem::path &path,
                                  const std::vector<std::filesystem::path> &fill_from, const ReadRequest &request,
                                  Place place, Cut cut);

} // namespace glyphset_font
