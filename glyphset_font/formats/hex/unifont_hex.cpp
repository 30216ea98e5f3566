#include "glyphset_font/formats/hex/unifont_hex.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/hex/unifont_hex_writer.h"

namespace glyphset_font {
namespace {

// The value of each byte as a hex digit, -1 for what is not one: the
// reader looks up every byte of a file of some 60,000 lines.
constexpr auto hex_values = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[std::size_t(c)] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                                 : -1);
    return values;
}();

int hex_value(std::uint8_t c)
{
    return hex_values[c];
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

Result<SourceFont> read_unifont_hex(std::span<const std::uint8_t> bytes, const CodePageTable &wanted)
{
    SourceFont font;
    font.height = cell_height;
    font.glyph_of_char.emplace();
    // Every line is checked, but only the glyphs of the code page's
    // characters are kept: the layout asks for no other.
    CodePageTable characters = wanted;
    std::sort(characters.begin(), characters.end());
    std::size_t at = 0, line = 0, glyphs = 0;
    while (at < bytes.size()) {
        ++line;
        const auto *newline =
            static_cast<const std::uint8_t *>(std::memchr(bytes.data() + at, '\n', bytes.size() - at));
        const std::size_t end = newline == nullptr ? bytes.size() : std::size_t(newline - bytes.data());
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

        for (std::size_t i = 0; i < length; ++i)
            if (hex_value(bytes[data + i]) < 0)
                return bad_line(line, "glyph data is not hex digits");
        ++glyphs;
        at = next;
        if (!std::binary_search(characters.begin(), characters.end(), ch) ||
            !font.glyph_of_char->try_emplace(ch, font.glyphs.size()).second)
            continue; // a character the code page lacks, or a second glyph of one (the first is kept)
        SourceGlyph glyph;
        glyph.width = length == 32 ? 8 : 16;
        if (glyph.width == cell_width) {
            glyph.rows.resize(cell_height);
            for (std::size_t y = 0; y < cell_height; ++y)
                glyph.rows[y] = std::uint8_t(hex_value(bytes[data + 2 * y]) << 4 | hex_value(bytes[data + 2 * y + 1]));
        }
        font.glyphs.push_back(std::move(glyph));
    }
    if (glyphs == 0)
        return FontError::bad("hex file holds no glyph");
    return font;
}

const FormatEntry unifont_hex_format = {
    .format = FontFormat::UnifontHex,
    .name = "Unifont hex",
    .signature = looks_like_hex,
    .read = [](std::span<const std::uint8_t> b, const ReadRequest &r) { return read_unifont_hex(b, r.code_page); },
    .write = write_unifont_hex,
    .extension = ".hex",
    .names_glyphs = "the hex file's character codes name them",
};

} // namespace glyphset_font
