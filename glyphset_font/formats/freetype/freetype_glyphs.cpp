#include "glyphset_font/formats/freetype/freetype_glyphs.h"

#include <algorithm>

#include FT_BITMAP_H

#include "glyphset_font/core/glyph_size.h"

namespace glyphset_font {
namespace {

// A glyph of more than one bit a pixel (a BDF with 2, 4 or 8 bits a pixel)
// is made 8 bits a pixel by FreeType, whose values then run from 0 to
// num_grays - 1; a pixel of half the greys or more is ink.
struct GreyBitmap {
    FT_Library library;
    FT_Bitmap bitmap;
    explicit GreyBitmap(FT_Library l) : library(l) { FT_Bitmap_Init(&bitmap); }
    GreyBitmap(const GreyBitmap &) = delete;
    GreyBitmap &operator=(const GreyBitmap &) = delete;
    ~GreyBitmap() { FT_Bitmap_Done(library, &bitmap); }
};

// A glyph as the font's bitmap; `bitmaps_only` refuses one that FreeType
// would draw from an outline (a glyph that a strike of an OpenType font
// with outlines lacks).
std::optional<Bitmap> render(FT_Face face, FT_UInt index, bool bitmaps_only)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | (bitmaps_only ? 0 : FT_LOAD_RENDER)) != 0)
        return std::nullopt;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
        return std::nullopt;
    const FT_GlyphSlotRec *slot = face->glyph;
    const FT_Bitmap *b = &slot->bitmap;
    Bitmap out{slot->bitmap_left, slot->bitmap_top, int(b->width), int(b->rows), {}};
    out.bits.resize(std::size_t(out.width) * out.rows);
    if (b->buffer == nullptr)
        return out; // FreeType gives a BDF glyph whose BITMAP has no lines no buffer: it is blank
    GreyBitmap grey(slot->library);
    int greys = 2;
    if (b->pixel_mode != FT_PIXEL_MODE_MONO) {
        // The bytes of a line are those its pixel mode needs, no more:
        // read as one a pixel, a 2-bit glyph would be read past its end.
        if (FT_Bitmap_Convert(slot->library, b, &grey.bitmap, 1) != 0 || grey.bitmap.buffer == nullptr)
            return std::nullopt;
        b = &grey.bitmap;
        greys = std::max(2, int(b->num_grays));
    }
    // Through a pointer, not the vector's operator[]: a sanitised build
    // calls that for each pixel, some 30,000 a conversion of 8x16 glyphs.
    std::uint8_t *bits = out.bits.data();
    for (int y = 0; y < out.rows; ++y) {
        const unsigned char *line = b->buffer + std::ptrdiff_t(y) * b->pitch;
        for (int x = 0; x < out.width; ++x) {
            const bool ink =
                b->pixel_mode == FT_PIXEL_MODE_MONO ? ((line[x / 8] >> (7 - x % 8)) & 1) != 0 : 2 * line[x] >= greys;
            *bits++ = static_cast<std::uint8_t>(ink);
        }
    }
    return out;
}

// A glyph wider than the cell whose columns past the 8th are blank (a font
// of 9-pixel cells whose ninth column is the gap between letters) is cut
// to 8 columns; one inked past them keeps its width up to its last ink.
void trim_blank_columns(Bitmap &bitmap)
{
    if (bitmap.width <= cell_width)
        return;
    int inked = 0;
    for (int y = 0; y < bitmap.rows; ++y)
        for (int x = bitmap.width - 1; x >= inked; --x)
            if (bitmap.bits[std::size_t(y) * bitmap.width + x] != 0) {
                inked = x + 1;
                break;
            }
    const int width = std::max(inked, cell_width);
    if (width == bitmap.width)
        return;
    std::vector<std::uint8_t> bits(std::size_t(width) * bitmap.rows);
    for (int y = 0; y < bitmap.rows; ++y)
        std::copy_n(bitmap.bits.begin() + std::ptrdiff_t(y) * bitmap.width, width,
                    bits.begin() + std::ptrdiff_t(y) * width);
    bitmap.bits = std::move(bits);
    bitmap.width = width;
}

} // namespace

Rendered render_all(FT_Face face, const WantedCodes &wanted, bool bitmaps_only)
{
    Rendered out;
    out.bitmaps.reserve(wanted.size());
    out.above = std::max(int(face->size->metrics.ascender >> 6), 0);
    out.below = std::max(int(-face->size->metrics.descender >> 6), 0);
    for (auto [ch, code] : wanted) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0) // the font's default glyph, not this character's
            continue;
        auto bitmap = render(face, index, bitmaps_only);
        if (!bitmap)
            continue;
        trim_blank_columns(*bitmap);
        out.widest = std::max(out.widest, bitmap->width);
        if (bitmap->width <= cell_width && bitmap->rows > 0) {
            out.above = std::max(out.above, bitmap->top);
            out.below = std::max(out.below, bitmap->rows - bitmap->top);
        }
        out.bitmaps.emplace_back(ch, std::move(*bitmap));
    }
    return out;
}

// One glyph in rows of the font's height, its ink kept whole: a glyph
// reaching left of its origin moves right.
SourceGlyph source_glyph(const Bitmap &bitmap, int height, int above)
{
    SourceGlyph glyph;
    glyph.width = bitmap.width;
    if (bitmap.width > cell_width)
        return glyph;
    glyph.rows.assign(height, 0);
    const int left = std::clamp(bitmap.left, 0, cell_width - bitmap.width);
    const std::uint8_t *bits = bitmap.bits.data(); // as in render
    for (int y = 0; y < bitmap.rows; ++y) {
        const int line = above - bitmap.top + y;
        std::uint8_t &row = glyph.rows[std::size_t(line)];
        for (int x = 0; x < bitmap.width; ++x)
            if (*bits++ != 0)
                row |= std::uint8_t(0x80 >> (left + x));
    }
    return glyph;
}

// A font none of whose glyphs fits is refused by the size of its glyphs,
// their ink measured: a font's own width can be an average or a guess (a
// BDF without AVERAGE_WIDTH). One of mixed widths is weighed once it is
// laid out (refuse_mostly_wide), its wide glyphs named.
std::optional<FontError> refuse_wide_font(const Rendered &rendered, int height)
{
    const bool any_fits = std::any_of(rendered.bitmaps.begin(), rendered.bitmaps.end(),
                                      [](const auto &entry) { return entry.second.width <= cell_width; });
    return refuse_oversize(any_fits ? 0 : rendered.widest, height);
}

} // namespace glyphset_font
