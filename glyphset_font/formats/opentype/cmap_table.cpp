// cmap: the character of each code to its glyph, as format 4 (the Basic
// Multilingual Plane), for Unicode and for Windows alike.
#include <algorithm>
#include <utility>

#include "glyphset_font/formats/opentype/opentype_tables.h"

namespace glyphset_font::opentype {
namespace {

// A run of characters whose glyphs follow one another: one idDelta maps it.
struct Segment {
    int start, end, delta;
};

std::vector<Segment> segments_of(const CodeCharacters &characters)
{
    std::vector<std::pair<int, int>> pairs; // character, glyph
    for (int code = 0; code < glyph_count; ++code)
        if (characters[std::size_t(code)] != 0 && characters[std::size_t(code)] < 0xFFFF)
            pairs.emplace_back(int(characters[std::size_t(code)]), glyph_of_code(code));
    std::sort(pairs.begin(), pairs.end());
    std::vector<Segment> segments;
    for (const auto &[ch, glyph] : pairs) {
        if (!segments.empty() && segments.back().end + 1 == ch && segments.back().delta == glyph - ch)
            segments.back().end = ch;
        else
            segments.push_back({ch, ch, glyph - ch});
    }
    segments.push_back({0xFFFF, 0xFFFF, 1}); // the last segment ends the table, mapped to .notdef
    return segments;
}

} // namespace

Bytes cmap_table(const CodeCharacters &characters)
{
    const std::vector<Segment> segments = segments_of(characters);
    const int count = int(segments.size());
    int power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    Bytes out;
    put16(out, 0); // version
    put16(out, 2); // two encodings, one subtable
    constexpr int subtable_at = 4 + 2 * 8;
    for (const auto &[platform, encoding] : {std::pair{0, 3}, std::pair{3, 1}}) {
        put16(out, platform); // Unicode's BMP, and Windows' Unicode BMP
        put16(out, encoding);
        put32(out, subtable_at);
    }
    put16(out, 4);
    put16(out, 16 + count * 8);
    put16(out, 0); // any language
    put16(out, count * 2);
    put16(out, power * 2);
    put16(out, log2);
    put16(out, count * 2 - power * 2);
    for (const Segment &s : segments)
        put16(out, s.end);
    put16(out, 0); // reserved
    for (const Segment &s : segments)
        put16(out, s.start);
    for (const Segment &s : segments)
        put16(out, s.delta & 0xFFFF); // glyph = character + delta, modulo 65,536
    for (int i = 0; i < count; ++i)
        put16(out, 0); // no glyph arrays: every segment maps by its delta
    return out;
}

} // namespace glyphset_font::opentype
