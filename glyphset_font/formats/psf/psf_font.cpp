#include "glyphset_font/formats/psf/psf_font.h"

#include <optional>
#include <string>

#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/little_endian.h"
#include "glyphset_font/formats/psf/psf2_export.h"
#include "glyphset_font/formats/psf/psf_layout.h"
#include "glyphset_font/formats/psf/utf8.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

constexpr std::uint32_t psf2_max_glyphs = 0x110000; // more glyphs than characters exist cannot be meant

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
    const std::uint8_t mode = bytes[psf1_mode_at];
    const int height = bytes[psf1_height_at];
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
    const std::uint32_t header_size = le32(bytes, psf2_header_size_at), flags = le32(bytes, psf2_flags_at),
                        count = le32(bytes, psf2_count_at), glyph_bytes = le32(bytes, psf2_glyph_bytes_at),
                        height = le32(bytes, psf2_height_at), width = le32(bytes, psf2_width_at);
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
        if (bytes[at] == psf2_glyph_end || bytes[at] == psf2_sequence_start)
            return {bytes[at++] == psf2_glyph_end ? TableItem::GlyphEnd : TableItem::SequenceStart};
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
    .format = FontFormat::Psf1,
    .name = "PSF1",
    .signature = [](std::span<const std::uint8_t> b) { return starts_with(b, psf1_magic); },
    .read = [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_psf1(b); },
};

const FormatEntry psf2_format = {
    .format = FontFormat::Psf2,
    .name = "PSF2",
    .signature = [](std::span<const std::uint8_t> b) { return starts_with(b, psf2_magic); },
    .read = [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_psf2(b); },
    .write = [](const FontToWrite &font) -> Result<WrittenFont> {
        if (auto refused = refuse_without_table(font, "PSF2"))
            return *refused;
        return WrittenFont{psf2_with_table(font.cells, *font.code_page), {}, {}};
    },
    .extension = ".psf",
    .names_glyphs = "the PSF2's Unicode table names them",
};

} // namespace glyphset_font
