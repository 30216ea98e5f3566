#include "glyphset_font/formats/opentype/sfnt_builder.h"

#include <algorithm>

namespace glyphset_font::opentype {
namespace {

// The sum of a table read as big-endian 32-bit words, zero-padded.
std::uint32_t checksum(const Bytes &bytes)
{
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < 4; ++i)
            word = word << 8 | (at + i < bytes.size() ? bytes[at + i] : 0);
        sum += word;
    }
    return sum;
}

} // namespace

Bytes assemble_sfnt(std::vector<SfntTable> tables)
{
    std::sort(tables.begin(), tables.end(), [](const SfntTable &a, const SfntTable &b) { return a.tag < b.tag; });
    const int count = int(tables.size());
    int power = 1, log2 = 0; // the largest power of 2 not above the count, for a binary search
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    Bytes out;
    put32(out, 0x00010000); // TrueType glyphs, or bitmaps only
    put16(out, count);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, count * 16 - power * 16);
    std::uint32_t offset = std::uint32_t(12 + 16 * count);
    std::size_t head_at = 0;
    for (const SfntTable &table : tables) {
        put_tag(out, table.tag);
        put32(out, checksum(table.bytes));
        put32(out, offset);
        put32(out, std::uint32_t(table.bytes.size()));
        if (table.tag == "head")
            head_at = offset;
        offset += std::uint32_t((table.bytes.size() + 3) / 4 * 4);
    }
    for (const SfntTable &table : tables) {
        out.insert(out.end(), table.bytes.begin(), table.bytes.end());
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    set32(out, head_at + head_checksum_adjustment_at, 0xB1B0AFBA - checksum(out));
    return out;
}

} // namespace glyphset_font::opentype
