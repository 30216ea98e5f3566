#pragma once
// Little-endian words, as every DOS and PC font format stores them: read
// from a file's bytes and appended to a file being written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace glyphset_font {

// The caller has checked that the bytes hold the word at `at`.
inline std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t(b[at] | b[at + 1] << 8);
}

inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

inline void put_le16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

inline void put_le32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put_le16(out, value & 0xFFFF);
    put_le16(out, value >> 16);
}

} // namespace glyphset_font
