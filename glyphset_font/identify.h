#pragma once
// glyphset-font identify FILE: names the format of a font file, so that a
// program that runs the tool (./try) asks the tool's own table rather than
// keeping a list of signatures of its own.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// The format's name as the format table gives it ("PSF2", "raw"); for a
// file packed by gzip, xz or bzip2, what it holds and the packer ("PSF1 in
// gzip"). An error of kind UnknownFormat for bytes of no known format (an
// empty file too), BadInput for packed data that does not unpack.
Result<std::string> identify_bytes(std::span<const std::uint8_t> bytes);

// The same for a file; throws InputError or UnknownFormatError naming it.
std::string identify_file(const std::filesystem::path &path);

} // namespace glyphset_font
