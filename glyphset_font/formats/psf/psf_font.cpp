#include "glyphset_font/core/psf_font.h"

#include <optional>
#include <string>

#include "glyphset_font/core/format_entries.h"
#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/core/psf2_export.h"
#include "glyphset_font/core/signature.h"
#include "glyphset_font/core/utf8.h"

namespace glyphset_font {
namespace {

constexpr std::size_t psf1_header_size = 4;
constexpr std::size_t psf2_header_size = 32;
constexpr std::uint8_t psf1_mode_512 = 0x01, psf1_mode_table = 0x02, psf1_mode_sequences = 0x04;
constexpr std::uint32_t psf2_flag_table = 0x01;
constexpr std::uint32_t psf2_max_glyphs = 0x110000; // more glyphs than characters exist cannot be meant

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Copies `count` glyphs of `height` lines, one byte a line (at most 8 wide).
void copy_glyphs(SourceFont &font, std::span<const std::uint8_t> data, std::size_t count, int width, int height)
{
    font.glyphs.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        SourceGlyph &glyph = font.glyphs[g];
        glyph.width = width;
        glyph.rows.resize(height);
        for (int y = 0; y < height; ++y)
            glyph.rows[y] = data[g * height + y];
    }
}

// One item of a Unicode table, read by a format's own reader.
struct TableItem {
    enum Kind { Character, SequenceStart, GlyphEnd, Truncated, Malformed } kind;
    char32_t ch = 0;
};

// Per glyph: characters, a mark before each multi-character sequence (which
// names no single character), and a mark at the end of the glyph's entries.
template <class NextItem>
std::optional<FontError> read_table(SourceFont &font, std::size_t count, const std::string &format, NextItem next)
{
    font.glyph_of_char.emplace();
    font.glyph_of_char->reserve(count * 2); // most glyphs name one or two characters
    font.direct_entries = true;
    font.own_char.assign(count, 0);
    for (std::size_t g = 0; g < count; ++g) {
        bool in_sequence = false;
        for (TableItem item = next(); item.kind != TableItem::GlyphEnd; item = next()) {
            if (item.kind == TableItem::Truncated)
                return FontError::bad(format + " Unicode table is truncated at glyph " + std::to_string(g));
            if (item.kind == TableItem::Malformed)
                return FontError::bad(format + " Unicode table holds bad UTF-8 at glyph " + std::to_string(g));
            if (item.kind == TableItem::SequenceStart)
                in_sequence = true;
            else if (!in_sequence) {
                font.glyph_of_char->try_emplace(item.ch, g); // the first glyph of a character wins
                if (font.own_char[g] == 0)
                    font.own_char[g] = item.ch;
            }
        }
    }
    return std::nullopt;
}

} // namespace

Result<SourceFont> read_psf1(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < psf1_header_size)
        return FontError::bad("PSF1 header is truncated");
    const std::uint8_t mode = bytes[2];
    const int height = bytes[3];
    if ((mode & ~(psf1_mode_512 | psf1_mode_table | psf1_mode_sequences)) != 0)
        return FontError::bad("PSF1 mode " + std::to_string(mode) + " is not a known one");
    if (height == 0)
        return FontError::bad("PSF1 glyphs have 0 lines");
    if (auto refused = refuse_oversize(8, height))
        return *refused;
    const std::size_t count = (mode & psf1_mode_512) != 0 ? 512 : 256;
    const std::size_t data_end = psf1_header_size + count * height;
    if (bytes.size() < data_end)
        return FontError::bad("PSF1 glyph data is truncated (" + std::to_string(count) + " glyphs of " +
                              std::to_string(height) + " lines need " + std::to_string(data_end) + " bytes)");

    SourceFont font;
    font.height = height;
    copy_glyphs(font, bytes.subspan(psf1_header_size), count, 8, height);
    if ((mode & (psf1_mode_table | psf1_mode_sequences)) == 0)
        return font;

    // 16-bit characters, FFFEh before a sequence, FFFFh after each glyph's.
    std::size_t at = data_end;
    auto failed = read_table(font, count, "PSF1", [&]() -> TableItem {
        if (at + 2 > bytes.size())
            return {TableItem::Truncated};
        const std::uint32_t value = le16(bytes, at);
        at += 2;
        if (value == 0xFFFF)
            return {TableItem::GlyphEnd};
        if (value == 0xFFFE)
            return {TableItem::SequenceStart};
        return {TableItem::Character, value};
    });
    if (failed)
        return *failed;
    return font;
}

Result<SourceFont> read_psf2(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < psf2_header_size)
        return FontError::bad("PSF2 header is truncated");
    const std::uint32_t header_size = le32(bytes, 8), flags = le32(bytes, 12), count = le32(bytes, 16),
                        glyph_bytes = le32(bytes, 20), height = le32(bytes, 24), width = le32(bytes, 28);
    if (header_size < psf2_header_size || header_size > bytes.size())
        return FontError::bad("PSF2 header size " + std::to_string(header_size) + " does not fit the file");
    if (count == 0 || count > psf2_max_glyphs)
        return FontError::bad("PSF2 glyph count " + std::to_string(count) + " is not possible");
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF)
        return FontError::bad("PSF2 glyph size " + std::to_string(width) + "x" + std::to_string(height) +
                              " is not possible");
    const std::uint64_t bytes_per_line = (width + 7) / 8;
    if (glyph_bytes != bytes_per_line * height)
        return FontError::bad("PSF2 glyphs of " + std::to_string(width) + "x" + std::to_string(height) +
                              " cannot take " + std::to_string(glyph_bytes) + " bytes each");
    if (auto refused = refuse_oversize(int(width), int(height)))
        return *refused;
    const std::uint64_t data_end = header_size + std::uint64_t(count) * glyph_bytes;
    if (bytes.size() < data_end)
        return FontError::bad("PSF2 glyph data is truncated (" + std::to_string(count) + " glyphs need " +
                              std::to_string(data_end) + " bytes)");

    SourceFont font;
    font.height = int(height);
    copy_glyphs(font, bytes.subspan(header_size), count, int(width), int(height));
    if ((flags & psf2_flag_table) == 0)
        return font;

    // UTF-8 characters, FEh before a sequence, FFh after each glyph's.
    std::size_t at = data_end;
    auto failed = read_table(font, count, "PSF2", [&]() -> TableItem {
        if (at >= bytes.size())
            return {TableItem::Truncated};
        if (bytes[at] == 0xFF || bytes[at] == 0xFE)
            return {bytes[at++] == 0xFF ? TableItem::GlyphEnd : TableItem::SequenceStart};
        auto decoded = decode_utf8(bytes, at);
        if (!decoded)
            return {TableItem::Malformed};
        return {TableItem::Character, *decoded};
    });
    if (failed)
        return *failed;
    return font;
}

const FormatEntry psf1_format = {
    FontFormat::Psf1, "PSF1", [](std::span<const std::uint8_t> b) { return starts_with(b, "\x36\x04"); },
    [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_psf1(b); }, nullptr};

const FormatEntry psf2_format = {FontFormat::Psf2,
                                 "PSF2",
                                 [](std::span<const std::uint8_t> b) { return starts_with(b, "\x72\xb5\x4a\x86"); },
                                 [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_psf2(b); },
                                 [](const FontToWrite &font) -> Result<WrittenFont> {
                                     if (auto refused = refuse_without_table(font, "PSF2"))
                                         return *refused;
                                     return WrittenFont{psf2_with_table(font.cells, *font.code_page), {}, {}};
                                 },
                                 ".psf"};

} // namespace glyphset_font
