#pragma once
// Big-endian numbers appended to a table, as every sfnt table holds them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace glyphset_font::opentype {

using Bytes = std::vector<std::uint8_t>;

inline void put8(Bytes &out, int value)
{
    out.push_back(std::uint8_t(value));
}

inline void put16(Bytes &out, int value)
{
    out.push_back(std::uint8_t(unsigned(value) >> 8));
    out.push_back(std::uint8_t(value));
}

inline void put32(Bytes &out, std::uint32_t value)
{
    put16(out, int(value >> 16));
    put16(out, int(value & 0xFFFF));
}

inline void put_tag(Bytes &out, std::string_view tag)
{
    out.insert(out.end(), tag.begin(), tag.end());
}

// Overwrites the 32-bit number at `at`, for offsets known only later.
inline void set32(Bytes &out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

} // namespace glyphset_font::opentype
