#include "glyphset_font/formats/hex/unifont_hex.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/hex/unifont_hex_writer.h"

namespace glyphset_font {
namespace {

// 0-9, A-F or a-f: two range tests (a letter folded to lower case), which
// the compiler makes for many bytes at once in a loop over a glyph's digits.
constexpr bool is_hex_digit(std::uint8_t c)
{
    return std::uint8_t(c - '0') <= 9 || std::uint8_t((c | 0x20) - 'a') <= 5;
}

// The value of each byte as a hex digit, -1 for what is not one.
constexpr auto hex_values = [] {
    std::array<signed char, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[std::size_t(c)] = static_cast<signed char>(!is_hex_digit(std::uint8_t(c)) ? -1
                                                          : c <= '9'                     ? c - '0'
                                                                                         : (c | 0x20) - 'a' + 10);
    return values;
}();

int hex_value(std::uint8_t c)
{
    return hex_values[c];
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

// Whether the N bytes at `p` are all hex digits. (In a byte, not a bool,
// the compiler tests 16 at once.)
template <std::size_t N> bool all_hex(const std::uint8_t *p)
{
    std::uint8_t hex = 1;
    for (std::size_t i = 0; i < N; ++i)
        hex &= std::uint8_t(is_hex_digit(p[i]));
    return hex != 0;
}

// A glyph's line: its character, and where its digits lie.
struct HexLine {
    char32_t ch = 0;
    std::size_t data = 0, length = 0; // no digits: an empty line
};

// The line of nearly every file: "CODE:DATA" with 32 or 64 digits and the
// line feed (or the file's end) straight after. It is read without a search
// for its end; `at` moves to the next line. Any other line gives none, for
// checked_line.
std::optional<HexLine> plain_line(std::span<const std::uint8_t> bytes, std::size_t &at)
{
    const std::size_t size = bytes.size();
    char32_t ch = 0;
    std::size_t digits = 0;
    for (; digits < 6 && at + digits < size; ++digits) {
        const int v = hex_value(bytes[at + digits]);
        if (v < 0)
            break;
        ch = ch << 4 | char32_t(v);
    }
    const std::size_t data = at + digits + 1;
    if (digits == 0 || data > size || bytes[data - 1] != ':' || ch > 0x10FFFF)
        return std::nullopt;
    const auto ends_at = [&](std::size_t end) { return end <= size && (end == size || bytes[end] == '\n'); };
    std::size_t length = 0;
    if (ends_at(data + 32) && all_hex<32>(bytes.data() + data))
        length = 32;
    else if (ends_at(data + 64) && all_hex<64>(bytes.data() + data))
        length = 64;
    else
        return std::nullopt;
    at = data + length + 1;
    return HexLine{ch, data, length};
}

FontError bad_line(std::size_t line, const std::string &problem)
{
    return FontError::bad("hex line " + std::to_string(line) + ": " + problem);
}

// Any line, with every check and the message of the first that fails; `at`
// moves to the next line.
Result<HexLine> checked_line(std::span<const std::uint8_t> bytes, std::size_t &at, std::size_t line)
{
    const auto *newline = static_cast<const std::uint8_t *>(std::memchr(bytes.data() + at, '\n', bytes.size() - at));
    const std::size_t end = newline == nullptr ? bytes.size() : std::size_t(newline - bytes.data());
    const std::size_t start = std::exchange(at, end + 1);
    std::size_t stop = end;
    // Trailing blanks, as an editor or a DOS line end leaves them, are not data.
    while (stop > start && (bytes[stop - 1] == '\r' || bytes[stop - 1] == ' ' || bytes[stop - 1] == '\t'))
        --stop;
    if (stop == start)
        return HexLine{};

    char32_t ch = 0;
    std::size_t digits = 0;
    for (; start + digits < stop && bytes[start + digits] != ':'; ++digits) {
        const int v = hex_value(bytes[start + digits]);
        if (v < 0 || digits == 6)
            return bad_line(line, "the character code is not 1 to 6 hex digits");
        ch = ch << 4 | char32_t(v);
    }
    if (digits == 0 || start + digits == stop)
        return bad_line(line, "no \"CODE:DATA\"");
    if (ch > 0x10FFFF)
        return bad_line(line, "the character code is beyond Unicode");
    const std::size_t data = start + digits + 1, length = stop - data;
    if (is_drawing(bytes.subspan(data, length)))
        return FontError::bad("a hexdraw file (Unifont's glyphs drawn with - and #), not hex: hexdraw, "
                              "of Debian's unifont-bin, turns it back into hex (hexdraw < FILE > FONT.hex)");
    if (length != 32 && length != 64)
        return bad_line(line, "glyph data of " + std::to_string(length) + " digits, not 32 or 64");
    for (std::size_t i = 0; i < length; ++i)
        if (!is_hex_digit(bytes[data + i]))
            return bad_line(line, "glyph data is not hex digits");
    return HexLine{ch, data, length};
}

// The line's glyph, when the code page shows its character and no earlier
// line gave one (the first is kept).
void keep_glyph(SourceFont &font, const CodePageTable &characters, std::span<const std::uint8_t> bytes,
                const HexLine &line)
{
    // Most of a file lies beyond the code page's characters: a test of the
    // range spares those lines the search.
    if (line.ch < characters.front() || line.ch > characters.back() ||
        !std::binary_search(characters.begin(), characters.end(), line.ch) ||
        !font.glyph_of_char->try_emplace(line.ch, font.glyphs.size()).second)
        return;
    SourceGlyph glyph;
    glyph.width = line.length == 32 ? 8 : 16;
    if (glyph.width == cell_width) {
        glyph.rows.resize(cell_height);
        for (std::size_t y = 0; y < cell_height; ++y)
            glyph.rows[y] =
                std::uint8_t(hex_value(bytes[line.data + 2 * y]) << 4 | hex_value(bytes[line.data + 2 * y + 1]));
    }
    font.glyphs.push_back(std::move(glyph));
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
        std::optional<HexLine> plain = plain_line(bytes, at);
        if (!plain) {
            auto checked = checked_line(bytes, at, line);
            if (!checked)
                return checked.error();
            if (checked.value().length == 0)
                continue;
            plain = checked.value();
        }
        ++glyphs;
        keep_glyph(font, characters, bytes, *plain);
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
