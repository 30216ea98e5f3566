#include "glyphset_font/formats/hex/unifont_hex.h"

#include <string>

#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/hex/unifont_hex_writer.h"

namespace glyphset_font {
namespace {

int hex_value(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool is_hex_digit(std::uint8_t c)
{
    return hex_value(c) >= 0;
}

// A Unifont hex file starts with a line "CODE:DATA", CODE of 4 to 6 hex digits.
bool looks_like_hex(std::span<const std::uint8_t> bytes)
{
    std::size_t digits = 0;
    while (digits < bytes.size() && is_hex_digit(bytes[digits]))
        ++digits;
    return digits >= 4 && digits <= 6 && digits < bytes.size() && bytes[digits] == ':';
}

// Unifont's hexdraw writes each glyph as a "CODE:" line and 16 lines of
// - and # (a tab before each), which begin like hex.
bool is_drawing(std::span<const std::uint8_t> data)
{
    bool drawn = false;
    for (std::uint8_t c : data) {
        if (c != '-' && c != '#' && c != '\t' && c != ' ')
            return false;
        drawn = drawn || c == '-' || c == '#';
    }
    return drawn;
}

FontError bad_line(std::size_t line, const std::string &problem)
{
    return FontError::bad("hex line " + std::to_string(line) + ": " + problem);
}

} // namespace

Result<SourceFont> read_unifont_hex(std::span<const std::uint8_t> bytes)
{
    SourceFont font;
    font.height = cell_height;
    font.glyph_of_char.emplace();
    std::size_t at = 0, line = 0;
    while (at < bytes.size()) {
        ++line;
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        std::size_t stop = end;
        // Trailing blanks, as an editor or a DOS line end leaves them, are not data.
        while (stop > at && (bytes[stop - 1] == '\r' || bytes[stop - 1] == ' ' || bytes[stop - 1] == '\t'))
            --stop;
        const std::size_t next = end + 1;
        if (stop == at) { // an empty line
            at = next;
            continue;
        }

        char32_t ch = 0;
        std::size_t digits = 0;
        for (; at + digits < stop && bytes[at + digits] != ':'; ++digits) {
            const int v = hex_value(bytes[at + digits]);
            if (v < 0 || digits == 6)
                return bad_line(line, "the character code is not 1 to 6 hex digits");
            ch = ch << 4 | v;
        }
        if (digits == 0 || at + digits == stop)
            return bad_line(line, "no \"CODE:DATA\"");
        if (ch > 0x10FFFF)
            return bad_line(line, "the character code is beyond Unicode");
        const std::size_t data = at + digits + 1, length = stop - data;
        if (is_drawing(bytes.subspan(data, length)))
            return FontError::bad("a hexdraw file (Unifont's glyphs drawn with - and #), not hex: hexdraw, "
                                  "of Debian's unifont-bin, turns it back into hex (hexdraw < FILE > FONT.hex)");
        if (length != 32 && length != 64)
            return bad_line(line, "glyph data of " + std::to_string(length) + " digits, not 32 or 64");

        SourceGlyph glyph;
        glyph.width = length == 32 ? 8 : 16;
        if (glyph.width == cell_width) {
            glyph.rows.resize(cell_height);
            for (std::size_t y = 0; y < cell_height; ++y) {
                const int hi = hex_value(bytes[data + 2 * y]), lo = hex_value(bytes[data + 2 * y + 1]);
                if (hi < 0 || lo < 0)
                    return bad_line(line, "glyph data is not hex digits");
                glyph.rows[y] = std::uint8_t(hi << 4 | lo);
            }
        } else {
            for (std::size_t i = 0; i < length; ++i)
                if (hex_value(bytes[data + i]) < 0)
                    return bad_line(line, "glyph data is not hex digits");
        }
        if (font.glyph_of_char->try_emplace(ch, font.glyphs.size()).second)
            font.glyphs.push_back(std::move(glyph));
        at = next;
    }
    if (font.glyphs.empty())
        return FontError::bad("hex file holds no glyph");
    return font;
}

const FormatEntry unifont_hex_format = {
    .format = FontFormat::UnifontHex,
    .name = "Unifont hex",
    .signature = looks_like_hex,
    .read = [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_unifont_hex(b); },
    .write = write_unifont_hex,
    .extension = ".hex",
    .names_glyphs = "the hex file's character codes name them",
};

} // namespace glyphset_font
