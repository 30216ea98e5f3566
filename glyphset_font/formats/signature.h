#pragma once
// Signatures as formats' entries test them.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace glyphset_font {

inline bool starts_with(std::span<const std::uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                      [](char m, std::uint8_t b) { return std::uint8_t(m) == b; });
}

} // namespace glyphset_font
