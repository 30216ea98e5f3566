#pragma once
// Debian ships console fonts compressed (.psf.gz); every input may be.
// detect_format() tells gzip data by its magic.
#include <cstdint>
#include <span>
#include <vector>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// The uncompressed content, through zlib. Refuses damaged or truncated
// data, and content larger than any font could need.
Result<std::vector<std::uint8_t>> gunzip(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
