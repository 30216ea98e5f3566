#pragma once
// xz-packed fonts; detect_format() tells xz data by its magic.
#include <cstdint>
#include <span>
#include <vector>

#include "glyphset_font/core/font_error.h"

namespace glyphset_font {

// The uncompressed content, through liblzma, with the limits of gunzip():
// damaged or truncated data and content larger than any font are refused.
Result<std::vector<std::uint8_t>> unxz(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
