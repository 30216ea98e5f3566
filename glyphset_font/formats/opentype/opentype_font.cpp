#include "glyphset_font/formats/opentype/opentype_font.h"

#include <optional>
#include <string>
#include <vector>

#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/formats/freetype/freetype_font.h"

namespace glyphset_font {
namespace {

// A proportional font's strike is named by its lines alone.
std::string size_name(const StrikeSize &size)
{
    return size.fixed ? std::to_string(size.width) + "x" + std::to_string(size.height)
                      : std::to_string(size.height) + "-line";
}

std::string size_list(const std::vector<StrikeSize> &sizes)
{
    std::string list;
    for (const StrikeSize &size : sizes)
        list += (list.empty() ? "" : ", ") + size_name(size);
    return list;
}

// The strike whose cell is 8 x `lines`, else the tallest, then widest, of
// those that fit it; nothing when none fits. A proportional font's strike
// fits by its height: its glyphs are weighed one by one once read.
std::optional<int> nearest_strike(const std::vector<StrikeSize> &sizes, int lines)
{
    std::optional<int> best;
    for (int i = 0; i < int(sizes.size()); ++i) {
        const StrikeSize &s = sizes[std::size_t(i)];
        if ((s.fixed && s.width > cell_width) || s.height > lines || s.width <= 0 || s.height <= 0)
            continue;
        const StrikeSize *b = best ? &sizes[std::size_t(*best)] : nullptr;
        if (b == nullptr || s.height > b->height || (s.height == b->height && s.width > b->width))
            best = i;
    }
    return best;
}

// The strike read, with a note when it is not the cell's own size.
Result<SourceFont> read_strike(std::span<const std::uint8_t> bytes, const CodePageTable &code_page,
                               const std::vector<StrikeSize> &sizes, int strike, int lines)
{
    auto font = read_freetype_strike(bytes, code_page, strike);
    const StrikeSize &size = sizes[std::size_t(strike)];
    if (font && (size.width != cell_width || size.height != lines))
        font.value().notes.push_back("the font has no 8x" + std::to_string(lines) + " strike: took its " +
                                     size_name(size) + " one, the nearest that fits (it has " + size_list(sizes) + ")");
    return font;
}

} // namespace

Result<SourceFont> read_opentype_font(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    const CodePageTable &code_page = request.code_page;
    auto sizes = freetype_strikes(bytes);
    if (!sizes)
        return sizes.error();
    if (sizes.value().empty())
        return FontError::bad("an outline font: it has no bitmaps (no bitmap strikes), and glyphset-font takes "
                              "bitmap fonts only");
    const auto vga = nearest_strike(sizes.value(), cell_height);
    if (!vga)
        return FontError::bad("none of its bitmap strikes (" + size_list(sizes.value()) + ") fits the 8x16 cell");
    // An EGA shows 14 lines: its own strike for them, when the font has one
    // that fits and is not the VGA's; otherwise the VGA's strike, to be cut.
    if (request.lines == ega_lines) {
        const auto ega = nearest_strike(sizes.value(), ega_lines);
        if (ega && *ega != *vga)
            if (auto font = read_strike(bytes, code_page, sizes.value(), *ega, ega_lines))
                return font;
    }
    return read_strike(bytes, code_page, sizes.value(), *vga, cell_height);
}

} // namespace glyphset_font
