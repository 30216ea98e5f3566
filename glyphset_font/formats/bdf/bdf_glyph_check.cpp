#include "glyphset_font/formats/bdf/bdf_glyph_check.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace glyphset_font {
namespace {

// A PCF keeps a glyph's metrics (its bearings, ascent and descent) in 16
// signed bits: a BBX beyond them is no glyph's, as bdftopcf says.
constexpr long long metric_limit = 32767;

bool fits_metric(long long value)
{
    return value >= -metric_limit - 1 && value <= metric_limit;
}

// One line at a time, without its end (LF or CR LF), counted from 1.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string_view &line)
    {
        if (at_ >= text_.size())
            return false;
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// Whether the line's first word is `word`. The bytes are read through
// pointers, here and below: a sanitised build makes a call of each
// string_view operator[] and compare, and the scan asks this of four
// lines a glyph.
bool begins_with_word(std::string_view line, std::string_view word)
{
    const std::size_t size = word.size();
    if (line.size() < size)
        return false;
    const char *const text = line.data();
    for (std::size_t at = 0; at < size; ++at)
        if (text[at] != word[at])
            return false;
    return line.size() == size || text[size] == ' ' || text[size] == '\t';
}

std::string_view first_word(std::string_view line)
{
    const char *const text = line.data();
    std::size_t end = 0;
    while (end < line.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    return line.substr(0, end);
}

// The four numbers of a BBX line (width, height, x and y offset), or
// nothing when there are not exactly four, or the glyph they make is of a
// negative size or beyond a PCF's metrics.
std::optional<std::array<long long, 4>> bbx_numbers(std::string_view line)
{
    // Each glyph has a BBX line (57,000 of Unifont's): its words are found a
    // byte at a time, not by a search for either blank from each byte.
    const char *const text = line.data(); // as in begins_with_word
    const std::size_t size = line.size();
    const auto blank = [text](std::size_t at) { return text[at] == ' ' || text[at] == '\t'; };
    std::array<long long, 4> values{};
    std::size_t count = 0, at = 3;
    while (true) {
        while (at < size && blank(at))
            ++at;
        if (at == size)
            break;
        std::size_t end = at;
        while (end < size && !blank(end))
            ++end;
        long long value = 0;
        const auto [stop, error] = std::from_chars(text + at, text + end, value);
        if (count == values.size() || error != std::errc() || stop != text + end || !fits_metric(value))
            return std::nullopt;
        values[count++] = value;
        at = end;
    }
    const auto [width, height, x, y] = values;
    if (count != values.size() || width < 0 || height < 0 || !fits_metric(x + width) || !fits_metric(height + y))
        return std::nullopt;
    return values;
}

std::string_view without_cr(std::string_view line)
{
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

std::string quoted(std::string_view text)
{
    std::string out(1, '"');
    out.append(text);
    out.push_back('"');
    return out;
}

FontError damaged(std::string_view glyph, int line, const std::string &what)
{
    return FontError::bad("BDF glyph \"" + std::string(glyph) + "\" (line " + std::to_string(line) + "): " + what);
}

} // namespace

std::optional<FontError> bdf_glyph_damage(std::span<const std::uint8_t> bytes)
{
    Lines lines({reinterpret_cast<const char *>(bytes.data()), bytes.size()});
    std::string_view line, glyph;
    bool in_glyph = false, in_bitmap = false;
    long long height = -1, rows = 0;
    int bitmap_line = 0;
    while (lines.next(line)) {
        // Most lines are a bitmap's rows (16 of Unifont's 22 a glyph): they
        // are counted without being parsed, as bdf_bitmap_rows counts them.
        // Only the glyph's end, or the start of another, ends a bitmap.
        if (in_bitmap && (line.empty() || (line[0] != 'E' && line[0] != 'S') ||
                          (!begins_with_word(line, "ENDCHAR") && !begins_with_word(line, "STARTCHAR")))) {
            rows += line.empty() ? 0 : 1;
            continue;
        }
        const std::string_view word = first_word(line);
        if (word == "STARTCHAR") {
            glyph = line.substr(std::min(line.size(), std::size_t(10)));
            in_glyph = true, in_bitmap = false, height = -1, rows = 0;
        } else if (!in_glyph) {
            continue;
        } else if (word == "ENDCHAR") {
            if (in_bitmap && rows < height)
                return damaged(glyph, bitmap_line,
                               "its BITMAP has " + std::to_string(rows) + " rows, fewer than the " +
                                   std::to_string(height) + " of its BBX");
            in_glyph = false;
        } else if (word == "BBX") {
            const auto numbers = bbx_numbers(line);
            if (!numbers)
                return damaged(glyph, lines.number(),
                               quoted(line) + " is not a width, a height and two offsets (four "
                                              "whole numbers, the size not negative)");
            height = (*numbers)[1];
        } else if (word == "BITMAP") {
            if (height < 0)
                return damaged(glyph, lines.number(), "its BITMAP comes before any BBX line");
            in_bitmap = true;
            bitmap_line = lines.number();
        }
    }
    return std::nullopt;
}

bool bdf_line_is(std::string_view line, std::string_view word)
{
    return begins_with_word(without_cr(line), word);
}

std::optional<long long> bdf_bbx_height(std::string_view line)
{
    const auto numbers = bbx_numbers(without_cr(line));
    return numbers ? std::optional<long long>((*numbers)[1]) : std::nullopt;
}

long long bdf_bitmap_rows(std::string_view lines)
{
    // A byte at a time: a row is a few bytes, shorter than a search's start.
    const char *const text = lines.data(); // as in begins_with_word
    long long rows = 0;
    for (std::size_t at = 0, start = 0; at < lines.size(); ++at)
        if (text[at] == '\n') {
            const std::size_t length = at - start;
            rows += length > 1 || (length == 1 && text[start] != '\r') ? 1 : 0;
            start = at + 1;
        }
    return rows;
}

} // namespace glyphset_font
