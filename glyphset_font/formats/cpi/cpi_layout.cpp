#include "glyphset_font/formats/cpi/cpi_layout.h"

#include <set>

#include "glyphset_font/formats/little_endian.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

using namespace cpi;

// Reads of the file that are checked against its end.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool holds(std::uint64_t at, std::uint64_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }
    std::uint64_t size() const { return bytes_.size(); }
    unsigned u8(std::uint64_t at) const { return bytes_[at]; }
    unsigned u16(std::uint64_t at) const { return le16(bytes_, std::size_t(at)); }
    std::uint64_t u32(std::uint64_t at) const { return le32(bytes_, std::size_t(at)); }
    std::string text(std::uint64_t at, std::size_t size) const
    {
        std::string out(bytes_.begin() + std::ptrdiff_t(at), bytes_.begin() + std::ptrdiff_t(at + size));
        while (!out.empty() && (out.back() == ' ' || out.back() == '\0'))
            out.pop_back();
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// DRFONT's extended header: the height of each size, and where its glyphs begin.
struct SharedGlyphs {
    std::vector<int> heights;
    std::vector<std::uint64_t> at;
};

FontError outside(const std::string &what, std::uint64_t at)
{
    return FontError::bad("CPI " + what + " at " + std::to_string(at) + " is outside the file");
}

// The fonts of one code page, from its font data header at `at`. `budget`
// counts the font headers the whole file may still have: entries that all
// point to the same data cannot make the reader work without end.
Result<std::vector<CpiFont>> read_fonts(const Bytes &b, std::uint64_t at, const SharedGlyphs *shared,
                                        std::uint64_t &budget)
{
    if (!b.holds(at, info_header_size))
        return outside("font data header", at);
    const unsigned kind = b.u16(at), count = b.u16(at + 2);
    if (kind != plain_fonts && !(kind == indexed_fonts && shared != nullptr))
        return FontError::bad("CPI font data of kind " + std::to_string(kind) + " is not a known one");
    if (count > budget || !b.holds(at + info_header_size, count * font_header_size))
        return FontError::bad("CPI font data header at " + std::to_string(at) + " claims " + std::to_string(count) +
                              " fonts, more than the file holds");
    budget -= count;
    std::vector<CpiFont> fonts;
    std::uint64_t next = at + info_header_size;
    const std::uint64_t index_at = next + count * font_header_size; // DRFONT: after every font's header
    for (unsigned i = 0; i < count; ++i) {
        // A FONT's font headers each follow the glyphs of the one before.
        if (!b.holds(next, font_header_size))
            return outside("font header", next);
        CpiFont font{int(b.u8(next)), int(b.u8(next + 1)), int(b.u16(next + 4)), 0, std::nullopt};
        next += font_header_size;
        if (kind == plain_fonts) {
            const std::uint64_t size = std::uint64_t(font.count) * font.height * ((font.width + 7) / 8);
            if (!b.holds(next, size))
                return outside("glyphs of " + std::to_string(font.width) + "x" + std::to_string(font.height), next);
            font.glyphs_at = next;
            next += size;
        } else {
            std::size_t size = 0;
            while (size < shared->heights.size() && shared->heights[size] != font.height)
                ++size;
            if (size == shared->heights.size() || font.width != 8)
                return FontError::bad("DRFONT font of " + std::to_string(font.width) + "x" +
                                      std::to_string(font.height) + " is not among the file's sizes");
            if (!b.holds(index_at, std::uint64_t(font.count) * 2))
                return outside("glyph index", index_at);
            font.glyphs_at = shared->at[size];
            font.index_at = index_at;
        }
        fonts.push_back(font);
    }
    return fonts;
}

// The code page entries from the font information header at `info_at`.
Result<CpiLayout> read_entries(const Bytes &b, CpiKind kind, std::uint64_t info_at, const SharedGlyphs *shared)
{
    if (!b.holds(info_at, 2))
        return outside("font information header", info_at);
    const unsigned count = b.u16(info_at);
    if (count == 0)
        return FontError::bad("CPI file holds no code page");
    if (count > b.size() / entry_header_size)
        return FontError::bad("CPI file claims " + std::to_string(count) + " code pages, which its " +
                              std::to_string(b.size()) + " bytes cannot hold");
    CpiLayout layout{kind, {}};
    std::uint64_t budget = b.size() / font_header_size;
    std::set<std::uint64_t> seen;
    std::uint64_t at = info_at + 2;
    for (unsigned k = 0; k < count; ++k) {
        if (!b.holds(at, entry_header_size))
            return outside("code page entry " + std::to_string(k + 1), at);
        if (!seen.insert(at).second)
            return FontError::bad("CPI code page entries loop back to " + std::to_string(at));
        // FONT.NT counts an entry's pointers from the entry itself.
        const std::uint64_t base = kind == CpiKind::FontNt ? at : 0;
        CpiCodePage page{int(b.u16(at + 16)), b.text(at + 8, 8), b.u16(at + 6) == screen_device, {}};
        if (page.screen) {
            auto fonts = read_fonts(b, base + b.u32(at + 24), shared, budget);
            if (!fonts)
                return fonts.error();
            page.fonts = std::move(fonts.value());
        }
        layout.code_pages.push_back(std::move(page));
        // A next pointer of 0 ends the chain: before the last entry the header counts, the file is damaged.
        if (b.u32(at + 2) == 0 && k + 1 < count)
            return FontError::bad("CPI code page entry " + std::to_string(k + 1) + " at " + std::to_string(at) +
                                  " ends the chain, but the header claims " + std::to_string(count) + " code pages");
        at = base + b.u32(at + 2);
    }
    return layout;
}

} // namespace

Result<CpiLayout> read_cpi_layout(std::span<const std::uint8_t> bytes)
{
    const Bytes b(bytes);
    if (!b.holds(0, file_header_size))
        return FontError::bad("CPI header is truncated");
    const CpiKind kind = starts_with(bytes, drfont_id)    ? CpiKind::DrFont
                         : starts_with(bytes, font_nt_id) ? CpiKind::FontNt
                                                          : CpiKind::Font;
    if (kind != CpiKind::DrFont)
        return read_entries(b, kind, b.u32(info_pointer_at), nullptr);
    // DRFONT: after the header, the number of sizes, the height of each,
    // and where the glyphs of each begin.
    if (!b.holds(file_header_size, 1) || !b.holds(file_header_size + 1, 5 * std::uint64_t(b.u8(file_header_size))))
        return FontError::bad("DRFONT header is truncated");
    SharedGlyphs shared;
    const unsigned sizes = b.u8(file_header_size);
    for (unsigned i = 0; i < sizes; ++i) {
        shared.heights.push_back(int(b.u8(file_header_size + 1 + i)));
        shared.at.push_back(b.u32(file_header_size + 1 + sizes + 4 * std::uint64_t(i)));
    }
    return read_entries(b, kind, b.u32(info_pointer_at), &shared);
}

Result<CpiLayout> read_cp_layout(std::span<const std::uint8_t> bytes)
{
    const Bytes b(bytes);
    if (!b.holds(0, entry_header_size + info_header_size))
        return FontError::bad("code page entry is truncated");
    CpiCodePage page{int(b.u16(16)), b.text(8, 8), b.u16(6) == screen_device, {}};
    std::uint64_t budget = b.size() / font_header_size;
    // Its fonts follow the entry's header, wherever the CPI had them.
    auto fonts = read_fonts(b, b.u16(0), nullptr, budget);
    if (!fonts)
        return fonts.error();
    page.fonts = std::move(fonts.value());
    CpiLayout layout{CpiKind::CodePageEntry, {}};
    layout.code_pages.push_back(std::move(page));
    return layout;
}

std::optional<std::span<const std::uint8_t>> cpi_glyph(std::span<const std::uint8_t> bytes, const CpiFont &font,
                                                       int code)
{
    const Bytes b(bytes);
    std::uint64_t at = font.glyphs_at + std::uint64_t(code) * font.height;
    if (font.index_at)
        at = font.glyphs_at + std::uint64_t(b.u16(*font.index_at + 2 * std::uint64_t(code))) * font.height;
    if (!b.holds(at, std::uint64_t(font.height)))
        return std::nullopt;
    return bytes.subspan(std::size_t(at), std::size_t(font.height));
}

} // namespace glyphset_font
