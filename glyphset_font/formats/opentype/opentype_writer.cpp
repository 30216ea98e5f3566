#include "glyphset_font/formats/opentype/opentype_writer.h"

#include <string>

#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/hex_text.h"
#include "glyphset_font/formats/named_codes.h"
#include "glyphset_font/formats/opentype/opentype_tables.h"
#include "glyphset_font/formats/opentype/sfnt_builder.h"

namespace glyphset_font {
namespace {

using namespace opentype;

std::string code_text(int code)
{
    return hex_text(unsigned(code), 2) + "h";
}

std::string character_text(char32_t ch)
{
    return "U+" + hex_text(unsigned(ch), 4);
}

// The character cmap gives each code: its own, when no earlier code shows
// it and it lies in the Basic Multilingual Plane (cmap format 4), else
// U+F000 + code, as the Linux console names a glyph by its place. A note
// tells of each character that stands at two codes.
CodeCharacters code_characters(const CodePageTable &code_page, std::vector<std::string> &notes)
{
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    CodeCharacters out{};
    std::string twice;
    for (int code = 0; code < glyph_count; ++code) {
        const char32_t ch = code_page[std::size_t(code)];
        const bool own = named[std::size_t(code)] && ch < 0xFFFF;
        out[std::size_t(code)] = own ? ch : direct_to_font(code);
        if (!named[std::size_t(code)] && ch != 0) {
            int first = 0;
            while (code_page[std::size_t(first)] != ch)
                ++first;
            twice += (twice.empty() ? "" : ", ") + character_text(ch) + " at " + code_text(first) + ", not " +
                     code_text(code) + " (" + character_text(direct_to_font(code)) + ")";
        }
    }
    if (!twice.empty())
        notes.push_back("a character at two codes maps to the first one's glyph; the other is reached at U+F000 + "
                        "its code: " +
                        twice);
    return out;
}

// The family as the name table holds it: printable ASCII, GLYPHSET when
// none is left.
std::string family_of(const FontToWrite &font)
{
    std::string family;
    for (const char c : font.family)
        if (c >= ' ' && c <= '~')
            family += c;
    return family.find_first_not_of(' ') == std::string::npos ? "GLYPHSET" : family;
}

} // namespace

Result<WrittenFont> write_opentype(const FontToWrite &font, OpenTypeKind kind)
{
    if (auto refused = refuse_without_table(font, kind == OpenTypeKind::Outlines ? "TTF" : "OTB"))
        return *refused;
    WrittenFont out;
    const CodeCharacters characters = code_characters(*font.code_page, out.notes);
    std::vector<Strike> strikes{{&font.cells, cell_height, ascent_pixels}};
    if (font.ega_cells != nullptr)
        strikes.push_back({font.ega_cells, ega_lines, ega_ascent});
    BitmapTables bitmaps = bitmap_tables(strikes);
    // A font of bitmaps holds .notdef's outline alone: programs that check
    // fonts as browsers do (OTS) want a table of glyph outlines.
    OutlineTables outlines = outline_tables(kind == OpenTypeKind::Outlines ? &font.cells : nullptr);
    const Box ink = ink_box(font.cells, outlines.facts.box);
    std::vector<SfntTable> tables = {
        {"EBDT", std::move(bitmaps.ebdt)},
        {"EBLC", std::move(bitmaps.eblc)},
        {"OS/2", os2_table(characters, font.cells)},
        {"cmap", cmap_table(characters)},
        {"hhea", hhea_table(ink)},
        {"name", name_table(family_of(font), font.bold ? "Bold" : "Regular")},
        {"post", post_table(characters)},
        {"head", head_table(ink, outlines.facts.long_offsets)},
        {"hmtx", hmtx_table(outlines.facts)},
        {"maxp", maxp_table(outlines.facts)},
        {"glyf", std::move(outlines.glyf)},
        {"loca", std::move(outlines.loca)},
        {"prep", prep_table()},
    };
    out.bytes = assemble_sfnt(std::move(tables));
    return out;
}

const FormatEntry otb_format = {
    .format = FontFormat::OpenType,
    .name = "OTB",
    .signature = [](std::span<const std::uint8_t>) { return false; },
    .write = [](const FontToWrite &font) { return write_opentype(font, OpenTypeKind::Bitmaps); },
    .extension = ".otb",
    .names_glyphs = "the OTB font's cmap names them",
    .holds_ega_cut = true,
    .writes_only = true,
};

const FormatEntry ttf_format = {
    .format = FontFormat::OpenType,
    .name = "TrueType",
    .signature = [](std::span<const std::uint8_t>) { return false; },
    .write = [](const FontToWrite &font) { return write_opentype(font, OpenTypeKind::Outlines); },
    .extension = ".ttf",
    .names_glyphs = "the TrueType font's cmap names them",
    .holds_ega_cut = true,
    .writes_only = true,
};

} // namespace glyphset_font
