#pragma once
// Reads any font format the core knows, recognised by content.
#include <cstdint>
#include <span>

#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

Result<SourceFont> read_source_font(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
