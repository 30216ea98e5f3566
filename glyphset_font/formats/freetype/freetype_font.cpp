#include "glyphset_font/formats/freetype/freetype_font.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_WINFONTS_H

#include "glyphset_font/charsets.h"
#include "glyphset_font/formats/bdf/bdf_writer.h"
#include "glyphset_font/formats/freetype/freetype_glyphs.h"
#include "glyphset_font/formats/freetype/freetype_handles.h"
#include "glyphset_font/formats/freetype/freetype_refusal.h"

namespace glyphset_font {
namespace {

using Library = glyphset_font::FreeTypeLibrary;
using Face = glyphset_font::FreeTypeFace;

// How the font's character codes relate to Unicode: they are Unicode, or
// bytes of an 8-bit set, or (a font whose set is unknown) neither, and then
// glyph i stays at code i.
Charset font_charset(FT_Face face)
{
    Charset charset;
    const char *registry = nullptr, *set = nullptr;
    FT_WinFNT_HeaderRec header;
    if (FT_Get_BDF_Charset_ID(face, &set, &registry) == 0 && registry != nullptr && set != nullptr) {
        BDF_PropertyRec family{};
        const bool named = FT_Get_BDF_Property(face, "FAMILY_NAME", &family) == 0 &&
                           family.type == BDF_PROPERTY_TYPE_ATOM && family.u.atom != nullptr;
        charset = x11_charset(registry, set, named ? family.u.atom : "");
    } else if (FT_Get_WinFNT_Header(face, &header) == 0) {
        charset = windows_charset(header.charset);
    } else {
        charset.name = "not given";
        charset.unicode = true; // a BDF without a character set: codes taken as Unicode
    }
    if (charset.unicode && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        charset.unicode = false; // FreeType found no Unicode charmap: the codes are the font's own
        charset.name += " (without a Unicode charmap)";
    }
    if (!charset.unicode && face->charmap == nullptr && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    return charset;
}

// The characters wanted, and the font's code for each: those of
// `code_page`, or codes 0-255 for a font whose set is unknown. A character
// at two codes of the font's set (an IBM code page's ¶ at 14h and F4h) is
// taken from the first the font draws.
WantedCodes wanted_codes(FT_Face face, const Charset &encoding, const CodePageTable &code_page)
{
    WantedCodes wanted;
    if (!encoding.known()) {
        for (int code = 0; code < 256; ++code)
            wanted.emplace_back(code, code);
        return wanted;
    }
    // The code page's characters in order, each once, without 0 (no character).
    CodePageTable characters = code_page;
    std::sort(characters.begin(), characters.end());
    const auto first = std::upper_bound(characters.begin(), characters.end(), char32_t(0));
    const auto last = std::unique(first, characters.end());
    if (encoding.unicode) {
        for (auto ch = first; ch != last; ++ch)
            wanted.emplace_back(*ch, *ch);
        return wanted;
    }
    // The font's first code of each character of the set that it draws.
    std::array<long, glyph_count> code_of{};
    code_of.fill(-1);
    if (encoding.of_byte)
        for (int code = 0; code < 256; ++code) {
            const auto ch = std::lower_bound(first, last, (*encoding.of_byte)[code]);
            if (ch != last && *ch == (*encoding.of_byte)[code] && code_of[std::size_t(ch - first)] < 0 &&
                FT_Get_Char_Index(face, FT_ULong(code)) != 0)
                code_of[std::size_t(ch - first)] = code;
        }
    for (auto ch = first; ch != last; ++ch)
        if (const long code = code_of[std::size_t(ch - first)]; code >= 0)
            wanted.emplace_back(*ch, FT_ULong(code));
    return wanted;
}

// The face's glyphs at its selected size, as a source font.
Result<SourceFont> read_face(FT_Face face, const CodePageTable &code_page, bool bitmaps_only)
{
    const Charset encoding = font_charset(face);
    const bool knows_characters = encoding.known();
    const Rendered rendered = render_all(face, wanted_codes(face, encoding, code_page), bitmaps_only);
    if (rendered.bitmaps.empty())
        return FontError::bad(knows_characters ? "the font has no glyph for any character of the code page"
                                               : "the font has no glyph at codes 00h-FFh");
    const int height = rendered.above + rendered.below;
    if (auto refused = refuse_wide_font(rendered, height))
        return *refused;

    SourceFont font;
    font.height = height;
    font.ascent = rendered.above;
    if (face->family_name != nullptr && *face->family_name != '\0')
        font.family = face->family_name;
    // An OpenType bitmap font can say bold in its style's name alone (Terminus's does).
    font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ||
                (face->style_name != nullptr && std::strstr(face->style_name, "Bold") != nullptr);
    if (knows_characters)
        font.glyph_of_char.emplace();
    else {
        font.unknown_charset = encoding.name;
        font.glyphs.resize(256); // codes without a glyph stay missing
    }
    for (const auto &[ch, bitmap] : rendered.bitmaps) {
        SourceGlyph glyph = source_glyph(bitmap, height, rendered.above);
        if (knows_characters) {
            font.glyph_of_char->emplace(ch, font.glyphs.size());
            font.glyphs.push_back(std::move(glyph));
        } else {
            font.glyphs[ch] = std::move(glyph);
        }
    }
    return font;
}

// A BDF the tool wrote names its code page, and so does the PCF that
// bdftopcf makes of it, which keeps each unencoded glyph at U+F000 + its
// code: read in that code page, those glyphs go back to their codes.
std::optional<CodePageTable> direct_codes(FT_Face face, const ReadRequest &request)
{
    BDF_PropertyRec property{};
    if (FT_Get_BDF_Property(face, bdf_code_page_property, &property) != 0)
        return std::nullopt;
    const long number = property.type == BDF_PROPERTY_TYPE_INTEGER    ? long(property.u.integer)
                        : property.type == BDF_PROPERTY_TYPE_CARDINAL ? long(property.u.cardinal)
                                                                      : -1;
    if (number != request.code_page_number || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        return std::nullopt;
    CodePageTable wanted = request.code_page;
    bool any = false;
    for (int code = 0; code < glyph_count; ++code)
        if (FT_Get_Char_Index(face, direct_to_font(code)) != 0) {
            wanted[std::size_t(code)] = direct_to_font(code);
            any = true;
        }
    return any ? std::optional(wanted) : std::nullopt;
}

// One library for the run: the tool converts one font at a time.
FT_Library freetype()
{
    static const Library library = [] {
        FT_Library made = nullptr;
        return Library(FT_Init_FreeType(&made) == 0 ? made : nullptr);
    }();
    return library.get();
}

Result<Face> open_face(std::span<const std::uint8_t> bytes)
{
    if (freetype() == nullptr)
        return FontError::bad("FreeType cannot start");
    FT_Face raw_face = nullptr;
    if (FT_New_Memory_Face(freetype(), bytes.data(), FT_Long(bytes.size()), 0, &raw_face) != 0)
        return FontError::bad(why_freetype_refuses(bytes));
    return Face(raw_face);
}

} // namespace

Result<SourceFont> read_freetype_font(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    return FreeTypeFile(bytes).read(std::nullopt, request);
}

struct FreeTypeFile::Opened {
    Result<Face> face;
    FT_CharMap charmap; // the face's own, as FreeType opened it: a read selects another
};

FreeTypeFile::FreeTypeFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

FreeTypeFile::~FreeTypeFile() = default;

Result<SourceFont> FreeTypeFile::read(const std::optional<std::vector<std::uint8_t>> &wanted,
                                      const ReadRequest &request)
{
    std::optional<Result<Face>> cut;
    if (wanted)
        cut.emplace(open_face(*wanted));
    Result<Face> *face = cut ? &*cut : nullptr;
    if (face == nullptr || !*face) { // no cut, or FreeType's refusal told of the whole file
        if (!opened_) {
            auto whole = open_face(bytes_);
            FT_CharMap charmap = whole ? whole.value()->charmap : nullptr;
            opened_ = std::make_unique<Opened>(Opened{std::move(whole), charmap});
        }
        face = &opened_->face;
        // Each read starts from the charmap FreeType chose (none, maybe), as a
        // face of its own would: a read can select another.
        if (*face && FT_Set_Charmap(face->value().get(), opened_->charmap) != 0)
            face->value()->charmap = nullptr;
    }
    if (!*face)
        return face->error();
    FT_Face f = face->value().get();
    if (f->num_fixed_sizes < 1 || FT_IS_SCALABLE(f))
        return FontError::bad("a scalable font, not a bitmap font");
    if (FT_Select_Size(f, 0) != 0)
        return FontError::bad("FreeType cannot select the font's size");
    const std::optional<CodePageTable> direct = direct_codes(f, request);
    auto font = read_face(f, direct ? *direct : request.code_page, false);
    if (font && direct)
        font.value().direct_entries = true;
    return font;
}

Result<std::vector<StrikeSize>> freetype_strikes(std::span<const std::uint8_t> bytes)
{
    auto face = open_face(bytes);
    if (!face)
        return face.error();
    FT_Face f = face.value().get();
    // The height of a strike is its ascent and descent. Its width, as the
    // font's table gives it, is an average over the alphabet that can miss
    // a fixed font's cell (Terminus's 8x14 strike says 7): a fixed font's
    // cell is the advance of its glyphs, here that of M.
    std::vector<StrikeSize> sizes;
    for (int i = 0; i < f->num_fixed_sizes; ++i) {
        StrikeSize size{f->available_sizes[i].width, f->available_sizes[i].height, FT_IS_FIXED_WIDTH(f)};
        if (FT_Select_Size(f, i) == 0 && FT_Load_Char(f, 'M', FT_LOAD_TARGET_MONO) == 0 &&
            f->glyph->format == FT_GLYPH_FORMAT_BITMAP && f->glyph->advance.x > 0)
            size.width = int(f->glyph->advance.x >> 6);
        sizes.push_back(size);
    }
    return sizes;
}

Result<SourceFont> read_freetype_strike(std::span<const std::uint8_t> bytes, const CodePageTable &code_page, int strike)
{
    auto face = open_face(bytes);
    if (!face)
        return face.error();
    FT_Face f = face.value().get();
    if (strike < 0 || strike >= f->num_fixed_sizes || FT_Select_Size(f, strike) != 0)
        return FontError::bad("FreeType cannot select the strike");
    return read_face(f, code_page, true);
}

} // namespace glyphset_font
