#pragma once
// Reads any font format the core knows, recognised by content.
#include <cstdint>
#include <span>

#include "fonttool/core/font_error.h"
#include "fonttool/core/source_font.h"

namespace fontconv {

Result<SourceFont> read_source_font(std::span<const std::uint8_t> bytes);

} // namespace fontconv
