#pragma once
// UTF-8 as PSF2 Unicode tables hold it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace glyphset_font {

// Decodes the character at `at` and moves `at` past it; nothing for a
// malformed, overlong or truncated one (then `at` is left unchanged).
std::optional<char32_t> decode_utf8(std::span<const std::uint8_t> bytes, std::size_t &at);

void append_utf8(std::string &out, char32_t ch);

} // namespace glyphset_font
