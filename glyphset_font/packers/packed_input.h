#pragma once
// What the unpackers of gzip, xz and bzip2 share: the output grows piece by
// piece, up to the limit of font input, so that a bomb stops early.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// Fills `room` from where the last call stopped and sets `filled` to the
// bytes it wrote: true when the stream has ended, false when more output
// is to come, or the error that stops it.
using UnpackStep = std::function<Result<bool>(std::span<std::uint8_t> room, std::size_t &filled)>;

// The whole content; `format` names the packer in the error of content
// larger than any font ("xz content is larger than any font").
Result<std::vector<std::uint8_t>> unpack_in_pieces(std::size_t packed_size, const std::string &format,
                                                   const UnpackStep &step);

} // namespace glyphset_font
