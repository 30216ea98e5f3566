#pragma once
// bzip2-packed fonts; detect_format() tells bzip2 data by its magic.
#include <cstdint>
#include <span>
#include <vector>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// The uncompressed content, through libbz2, with the limits of gunzip():
// damaged or truncated data and content larger than any font are refused.
Result<std::vector<std::uint8_t>> bunzip2(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
