#include "glyphset_font/formats/freetype/freetype_refusal.h"

#include <optional>
#include <string>
#include <string_view>

#include "glyphset_font/formats/little_endian.h"

namespace glyphset_font {
namespace {

std::optional<int> bdf_metrics_set(std::span<const std::uint8_t> bytes)
{
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (!text.starts_with("STARTFONT"))
        return std::nullopt;
    // The property lies in the global part, before the first glyph.
    const std::string_view head = text.substr(0, text.find("\nSTARTCHAR"));
    const auto at = head.find("\nMETRICSSET");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t digit = head.find_first_not_of(" \t", at + 11);
    if (digit == std::string_view::npos || head[digit] < '0' || head[digit] > '9')
        return std::nullopt;
    return head[digit] - '0';
}

unsigned word_at(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return at + 2 <= bytes.size() ? unsigned(le16(bytes, at)) : 0;
}

// The FNT header of a bare FNT or of the first font resource of an NE
// file; nothing when the bytes hold neither.
std::optional<std::size_t> fnt_header(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 2 || bytes[0] != 'M' || bytes[1] != 'Z')
        return bytes.size() > 2 && bytes[0] == 0 && (bytes[1] == 2 || bytes[1] == 3) ? std::optional<std::size_t>(0)
                                                                                     : std::nullopt;
    const std::size_t ne = word_at(bytes, 0x3C) | std::size_t(word_at(bytes, 0x3E)) << 16;
    if (ne + 0x28 > bytes.size() || bytes[ne] != 'N' || bytes[ne + 1] != 'E')
        return std::nullopt;
    std::size_t at = ne + word_at(bytes, ne + 0x24);
    const unsigned shift = word_at(bytes, at);
    constexpr unsigned rt_font = 0x8008;
    for (at += 2; at + 8 <= bytes.size() && word_at(bytes, at) != 0 && shift < 16;) {
        const unsigned type = word_at(bytes, at), count = word_at(bytes, at + 2);
        if (type == rt_font && count > 0)
            return std::size_t(word_at(bytes, at + 8)) << shift;
        at += 8 + 12 * std::size_t(count);
    }
    return std::nullopt;
}

} // namespace

std::string why_freetype_refuses(std::span<const std::uint8_t> bytes)
{
    // FreeType takes no METRICSSET line at all, even the default.
    const auto set = bdf_metrics_set(bytes);
    if (set && *set != 0)
        return "a BDF font of vertical metrics (METRICSSET " + std::to_string(*set) +
               "), for writing in columns: FreeType reads BDF fonts set in lines only";
    if (set)
        return "a BDF font with a METRICSSET line, which FreeType does not take: METRICSSET 0 is the default, "
               "so the font reads the same without that line";
    constexpr std::size_t type_offset = 66; // dfType, after the version, the size and the copyright
    if (auto header = fnt_header(bytes);
        header && *header + type_offset + 2 <= bytes.size() && (word_at(bytes, *header + type_offset) & 1) != 0)
        return "a Windows vector font (its glyphs are strokes, not bitmaps): glyphset-font takes bitmap fonts only";
    return "not a font FreeType can read (damaged, or of an unknown format)";
}

} // namespace glyphset_font
