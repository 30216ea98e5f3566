#include "glyphset_font/formats/bdf/bdf_scan.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

#include "glyphset_font/formats/bdf/bdf_glyph_check.h"
#include "glyphset_font/formats/bdf/bdf_lines.h"

namespace glyphset_font {
namespace {

using bdf_lines::is_prefix;
using bdf_lines::Lines;

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The line begins with the keyword `key`.
template <std::size_t size> bool is_keyword(std::string_view line, const char (&key)[size])
{
    return is_prefix(line, key) && (line.size() == size - 1 || blank(line[size - 1]));
}

bool is_blank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), blank);
}

// The integers after the keyword on `line`, at most two; their count is returned.
int numbers_after(std::string_view line, std::size_t keyword, long (&values)[2])
{
    int count = 0;
    std::size_t at = keyword;
    while (count < 2) {
        while (at < line.size() && blank(line[at]))
            ++at;
        const auto [stop, error] = std::from_chars(line.data() + at, line.data() + line.size(), values[count]);
        if (error != std::errc() || (stop != line.data() + line.size() && !blank(*stop)))
            return count;
        at = std::size_t(stop - line.data());
        ++count;
    }
    return count;
}

// What the header says that the scan needs: where its CHARS line is, and
// the count on it, more than 256. Nothing without FONT_ASCENT and FONT_DESCENT: FreeType
// would take them from the bounding box, which it can measure over the
// glyphs left out.
struct Header {
    std::size_t chars_start = 0, chars_end = 0, end = 0;
    long chars = 0;
};

std::optional<Header> read_header(Lines &lines)
{
    Header header;
    bool chars = false, ascent = false, descent = false;
    while (!lines.done()) {
        const std::size_t start = lines.at();
        const std::string_view line = lines.next();
        if (is_keyword(line, "STARTCHAR")) {
            header.end = start;
            // A font of 256 glyphs or fewer is parsed whole as fast as it is scanned.
            if (!chars || header.chars <= 256 || !ascent || !descent)
                return std::nullopt;
            return header;
        }
        if (is_keyword(line, "CHARS")) {
            long count[2] = {};
            chars = numbers_after(line, 5, count) == 1;
            header = {start, lines.at(), 0, count[0]};
        }
        ascent = ascent || is_keyword(line, "FONT_ASCENT");
        descent = descent || is_keyword(line, "FONT_DESCENT");
    }
    return std::nullopt;
}

// One glyph block, STARTCHAR to its ENDCHAR line included.
struct Block {
    std::size_t start = 0, end = 0;
    long code = -1; // the encoding FreeType gives it: an ENCODING -1 takes the number after it
    // The damage check passes the glyph, and sees its keyword lines where
    // the scan does (the check takes a CR within a line for no blank).
    bool undamaged = true;
};

// The rest of the block whose STARTCHAR line, `startchar`, started at
// `start`; nothing when it has no ENDCHAR before the next block or the
// end, or not one ENCODING with a number.
std::optional<Block> read_block(Lines &lines, std::size_t start, std::string_view startchar)
{
    Block block{start};
    block.undamaged = bdf_line_is(startchar, "STARTCHAR");
    int encodings = 0;
    long long height = -1;
    while (!lines.done()) {
        const std::string_view line = lines.next();
        if (is_keyword(line, "BITMAP")) {
            const auto rows_enough = lines.skip_bitmap(height);
            if (!rows_enough)
                return std::nullopt;
            block.undamaged = block.undamaged && bdf_line_is(line, "BITMAP") && height >= 0 && *rows_enough &&
                              bdf_line_is(lines.peek(), "ENDCHAR");
        } else if (line.empty() || (line[0] != 'E' && line[0] != 'S' && line[0] != 'B')) {
            continue;
        } else if (line[0] == 'B') {
            const auto bbx = bdf_line_is(line, "BBX") ? bdf_bbx_height(line) : std::optional<long long>(height);
            block.undamaged = block.undamaged && bbx;
            height = bbx.value_or(-1);
        } else if (is_keyword(line, "ENCODING")) {
            long codes[2] = {};
            const int count = numbers_after(line, 8, codes);
            if (count == 0 || ++encodings > 1)
                return std::nullopt;
            block.code = codes[0] == -1 && count == 2 ? codes[1] : codes[0];
        } else if (is_keyword(line, "ENDCHAR")) {
            block.end = lines.at();
            block.undamaged = block.undamaged && bdf_line_is(line, "ENDCHAR");
            return encodings == 1 ? std::optional<Block>(block) : std::nullopt;
        } else if (is_keyword(line, "STARTCHAR") || is_keyword(line, "ENDFONT")) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

WantedGlyphs wanted_bdf_glyphs(std::span<const std::uint8_t> bytes, const CodePageTable &code_page)
{
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (std::getenv("GLYPHSET_FONT_WHOLE_BDF") != nullptr || !is_keyword(text.substr(0, 10), "STARTFONT"))
        return {};
    Lines lines(text);
    const auto header = read_header(lines);
    if (!header)
        return {};
    lines.go_to(header->end); // back to the first STARTCHAR

    // Sorted, and searched by halves: a set of nodes would be 256 blocks of
    // memory to take for each scan, which a sanitised build makes slow.
    CodePageTable characters = code_page;
    std::sort(characters.begin(), characters.end());
    std::vector<Block> kept;
    long blocks = 0;
    constexpr std::size_t no_end = std::string_view::npos;
    std::size_t end = no_end;
    bool undamaged = true;
    for (std::size_t start = header->end; !lines.done();) {
        const std::string_view line = lines.next();
        if (is_blank(line)) { // FreeType skips blank lines
            start = lines.at();
            continue;
        }
        if (is_keyword(line, "ENDFONT")) {
            end = start;
            break;
        }
        const auto block = is_keyword(line, "STARTCHAR") ? read_block(lines, start, line) : std::nullopt;
        if (!block)
            return {};
        ++blocks;
        undamaged = undamaged && block->undamaged;
        start = lines.at();
        if (block->code >= 256 && (block->code > 0x10FFFF ||
                                   !std::binary_search(characters.begin(), characters.end(), char32_t(block->code))))
            continue;
        kept.push_back(*block);
    }
    // Two glyphs of one code: which one FreeType finds can depend on the others.
    std::vector<long> kept_codes;
    for (const Block &block : kept)
        if (block.code >= 0)
            kept_codes.push_back(block.code);
    std::sort(kept_codes.begin(), kept_codes.end());
    if (std::adjacent_find(kept_codes.begin(), kept_codes.end()) != kept_codes.end())
        return {};
    while (end != no_end && !lines.done())
        if (!is_blank(lines.next()))
            return {};
    if (end == no_end || blocks != header->chars)
        return {};
    if (long(kept.size()) == blocks)
        return {std::nullopt, undamaged};

    const std::string count = "CHARS " + std::to_string(kept.size()) + "\n";
    // Its size first, so that the cut is made in one block of memory.
    const std::size_t blocks_size =
        std::accumulate(kept.begin(), kept.end(), std::size_t(0),
                        [](std::size_t sum, const Block &b) { return sum + b.end - b.start; });
    std::vector<std::uint8_t> out;
    out.reserve(header->end - (header->chars_end - header->chars_start) + count.size() + blocks_size +
                (text.size() - end));
    const auto append = [&out, &text](std::size_t from, std::size_t to) {
        out.insert(out.end(), text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(to));
    };
    append(0, header->chars_start);
    out.insert(out.end(), count.begin(), count.end());
    append(header->chars_end, header->end);
    for (const Block &block : kept)
        append(block.start, block.end);
    append(end, text.size());
    return {std::move(out), undamaged};
}

} // namespace glyphset_font
