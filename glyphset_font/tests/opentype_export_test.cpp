// export to .otb, .ttf and .woff2, read back by FreeType: every bundled
// font drawn in monochrome at every code, from the 16-pixel strike, from
// the outlines at 16 and 32 pixels, and from the 8x14 strike where the font
// has an EGA cut; and the tool's own reader takes the OTB and the TTF back
// to the same 4,096 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "glyphset_font/code_page_request.h"
#include "glyphset_font/formats/freetype/freetype_handles.h"
#include "glyphset_font/formats/named_codes.h"
#include "glyphset_font/tests/run_tool.h"

namespace {

using fonttest::file_bytes;
using fonttest::run_tool;
using fonttest::TempFolder;
using Bytes = std::vector<std::uint8_t>;

using Library = glyphset_font::FreeTypeLibrary;
using Face = glyphset_font::FreeTypeFace;

Library open_library()
{
    FT_Library library = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    return Library(library);
}

// A cell as pixels, one byte each, the top line first.
struct Pixels {
    int width, height;
    std::vector<std::uint8_t> on;
    bool operator==(const Pixels &) const = default;
};

// Code `code`'s glyph in `cells` (16 lines a cell), its first `lines`
// lines, each pixel made `scale` x `scale`.
Pixels expected_cell(const Bytes &cells, int code, int lines, int scale)
{
    Pixels p{8 * scale, lines * scale, std::vector<std::uint8_t>(std::size_t(8 * scale * lines * scale))};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int row = cells[std::size_t(code) * 16 + std::size_t(y / scale)];
            p.on[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = (row & 0x80 >> (x / scale)) != 0 ? 1 : 0;
        }
    return p;
}

// What FreeType draws of `glyph` in monochrome, in a cell of the size of
// `like` whose top `ascent` lines stand above the baseline; a pixel
// outside the cell marks the cell's first pixel 2, so that it never matches.
Pixels drawn_cell(FT_Face face, FT_UInt glyph, FT_Int32 flags, const Pixels &like, int ascent)
{
    Pixels p{like.width, like.height, std::vector<std::uint8_t>(like.on.size())};
    if (FT_Load_Glyph(face, glyph,
                      static_cast<FT_Int32>(flags | FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) != 0) {
        p.on[0] = 2;
        return p;
    }
    const FT_GlyphSlotRec *slot = face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    EXPECT_EQ(slot->advance.x, like.width * 64);
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
            if ((bitmap.buffer[row * unsigned(bitmap.pitch) + col / 8] & 0x80 >> (col % 8)) == 0)
                continue;
            const int x = slot->bitmap_left + int(col), y = ascent - slot->bitmap_top + int(row);
            if (x < 0 || y < 0 || x >= p.width || y >= p.height)
                p.on[0] = 2;
            else
                p.on[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = 1;
        }
    return p;
}

// The character cmap gives each code: its own when no earlier code shows
// it, else U+F000 + code.
std::vector<char32_t> code_characters(int code_page)
{
    const auto table = glyphset_font::known_code_page_table(code_page);
    EXPECT_TRUE(table.has_value());
    const auto named = glyphset_font::codes_named_by_character(*table);
    std::vector<char32_t> out(256);
    for (int code = 0; code < 256; ++code)
        out[std::size_t(code)] = named[std::size_t(code)] ? (*table)[std::size_t(code)] : char32_t(0xF000 + code);
    return out;
}

struct Drawing {
    int pixels;    // ppem
    bool outlines; // drawn from the outlines, not a strike
    int lines, scale, ascent;
};

// Every code of `font_file` as FreeType draws it by `how`, against `cells`;
// the number of codes that differ, each named in a failure.
int codes_unlike(FT_Library library, const Bytes &font_file, const std::vector<char32_t> &characters,
                 const Bytes &cells, const Drawing &how)
{
    FT_Face raw = nullptr;
    if (FT_New_Memory_Face(library, font_file.data(), FT_Long(font_file.size()), 0, &raw) != 0)
        return 256;
    const Face face(raw);
    if (how.outlines)
        EXPECT_EQ(FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(how.pixels)), 0);
    else {
        const auto *sizes = face->available_sizes;
        const auto strike = std::find_if(sizes, sizes + face->num_fixed_sizes,
                                         [&](const FT_Bitmap_Size &s) { return s.height == how.pixels; });
        if (strike == sizes + face->num_fixed_sizes)
            return 256;
        EXPECT_EQ(FT_Select_Size(face.get(), int(strike - sizes)), 0);
    }
    int unlike = 0;
    for (int code = 0; code < 256; ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(face.get(), FT_ULong(characters[std::size_t(code)]));
        EXPECT_EQ(glyph, FT_UInt(code + 1)) << "code " << code;
        const Pixels want = expected_cell(cells, code, how.lines, how.scale);
        const Pixels got = drawn_cell(face.get(), glyph, how.outlines ? FT_LOAD_NO_BITMAP : 0, want, how.ascent);
        if (got != want) {
            ADD_FAILURE() << "code " << code << " at " << how.pixels << " pixels" << (how.outlines ? ", outlines" : "");
            ++unlike;
        }
    }
    return unlike;
}

int code_page_of(const std::string &name)
{
    std::string digits;
    std::copy_if(name.begin(), name.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return std::stoi(digits);
}

std::vector<std::filesystem::path> bundled_fonts()
{
    std::vector<std::filesystem::path> fonts;
    for (const auto &entry : std::filesystem::directory_iterator(GLYPHSET_FONTS_DIR))
        if (entry.path().extension() == ".FNT")
            fonts.push_back(entry.path());
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// The EGA cut of `font` as convert makes it, or nothing when its ink needs
// more than 14 lines.
std::optional<Bytes> ega_cut(const std::filesystem::path &font, const std::string &code_page, const TempFolder &tmp)
{
    const auto out = tmp / "EGA.FNT";
    if (run_tool({"convert", font.string(), out.string(), "--codepage", code_page, "--for", "ega"}).status != 0)
        return std::nullopt;
    return file_bytes(out);
}

TEST(OpenTypeExport, FreeTypeDrawsEveryBundledFontAtEveryCode)
{
    const Library library = open_library();
    const auto fonts = bundled_fonts();
    ASSERT_EQ(fonts.size(), 80u);
    for (const auto &font : fonts) {
        SCOPED_TRACE(font.filename().string());
        TempFolder tmp;
        const std::string code_page = std::to_string(code_page_of(font.filename().string()));
        const Bytes cells = file_bytes(font);
        const auto characters = code_characters(code_page_of(code_page));
        const std::optional<Bytes> ega = ega_cut(font, code_page, tmp);
        for (const std::string extension : {".otb", ".ttf", ".woff2"}) {
            SCOPED_TRACE(extension);
            const auto out = tmp / ("FONT" + extension);
            const auto run = run_tool({"export", font.string(), out.string(), "--codepage", code_page});
            ASSERT_EQ(run.status, 0) << run.errors;
            const Bytes file = file_bytes(out);
            const bool outlines = extension != ".otb";
            std::vector<Drawing> drawings{{16, false, 16, 1, 12}}; // FreeType reads a WOFF2's strikes too
            if (outlines) {
                drawings.push_back({16, true, 16, 1, 12});
                drawings.push_back({32, true, 16, 2, 24});
            }
            for (const Drawing &how : drawings)
                EXPECT_EQ(codes_unlike(library.get(), file, characters, cells, how), 0);
            if (ega) {
                EXPECT_EQ(codes_unlike(library.get(), file, characters, *ega, {14, false, 14, 1, 11}), 0);
            }
            FT_Face raw = nullptr;
            ASSERT_EQ(FT_New_Memory_Face(library.get(), file.data(), FT_Long(file.size()), 0, &raw), 0);
            const Face face(raw);
            EXPECT_EQ(face->num_fixed_sizes, ega ? 2 : 1);
            EXPECT_EQ(face->num_glyphs, 257);
            // FreeType takes a font whose one outline is .notdef's for one of bitmaps.
            EXPECT_EQ(FT_IS_SCALABLE(face.get()), outlines);
        }
    }
}

// Cells that try the tables' limits: none inked (only .notdef has an
// outline, so that FreeType takes even the TTF for a font of bitmaps),
// every pixel inked, a checkerboard (every pixel its own contour, so many
// points that loca needs 32-bit offsets), and noise.
TEST(OpenTypeExport, FreeTypeDrawsFontsAtTheLimits)
{
    const Library library = open_library();
    std::vector<std::pair<std::string, Bytes>> fonts = {
        {"blank", Bytes(4096, 0)}, {"full", Bytes(4096, 0xFF)}, {"checkerboard", Bytes(4096)}, {"noise", Bytes(4096)}};
    std::uint32_t seed = 29;
    for (std::size_t at = 0; at < 4096; ++at) {
        fonts[2].second[at] = at % 2 == 0 ? 0xAA : 0x55;
        seed = seed * 1664525 + 1013904223;
        fonts[3].second[at] = std::uint8_t(seed >> 24);
    }
    for (const auto &[what, cells] : fonts) {
        SCOPED_TRACE(what);
        TempFolder tmp;
        const auto raw = tmp / "FONT.FNT";
        std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char *>(cells.data()), 4096);
        for (const std::string extension : {".otb", ".ttf", ".woff2"}) {
            SCOPED_TRACE(extension);
            const auto out = tmp / ("FONT" + extension);
            const auto run = run_tool({"export", raw.string(), out.string()});
            ASSERT_EQ(run.status, 0) << run.errors;
            // FreeType 2.12 refuses a WOFF2 whose outlines take more than
            // 128 KB, where loca needs 32-bit offsets (it refuses fontTools'
            // WOFF2 of the same TTF too); OTS, as browsers run it, takes it
            // (opentype_readers_test.py).
            if (extension == ".woff2" && what == "checkerboard")
                continue;
            const Bytes file = file_bytes(out);
            EXPECT_EQ(codes_unlike(library.get(), file, code_characters(437), cells, {16, false, 16, 1, 12}), 0);
            if (extension != ".otb" && what != "blank") {
                EXPECT_EQ(codes_unlike(library.get(), file, code_characters(437), cells, {16, true, 16, 1, 12}), 0);
                EXPECT_EQ(codes_unlike(library.get(), file, code_characters(437), cells, {32, true, 16, 2, 24}), 0);
            }
        }
    }
}

// The tool's own reader takes the OTB and the TTF back to the font's bytes.
TEST(OpenTypeExport, OwnReaderGivesBackTheSameFont)
{
    for (const std::string name : {"VGA437.FNT", "VGA850E.FNT", "TER866.FNT", "UNI1125.FNT"}) {
        const std::filesystem::path font = std::filesystem::path(GLYPHSET_FONTS_DIR) / name;
        const std::string code_page = std::to_string(code_page_of(name));
        for (const std::string extension : {".otb", ".ttf"}) {
            SCOPED_TRACE(testing::Message() << name << " " << extension);
            TempFolder tmp;
            const auto out = tmp / ("FONT" + extension), back = tmp / "BACK.FNT";
            ASSERT_EQ(run_tool({"export", font.string(), out.string(), "--codepage", code_page}).status, 0);
            const auto read = run_tool({"convert", out.string(), back.string(), "--codepage", code_page});
            ASSERT_EQ(read.status, 0) << read.errors;
            EXPECT_EQ(file_bytes(back), file_bytes(font));
        }
    }
}

// --with-8x14 gives the second strike, drawn as that font's EGA cut; a font
// whose ink needs all 16 lines has no EGA cut of its own, and one strike.
TEST(OpenTypeExport, WithEgaFontGivesTheSecondStrike)
{
    const Library library = open_library();
    const std::filesystem::path dir(GLYPHSET_FONTS_DIR);
    TempFolder tmp;
    const auto out = tmp / "FONT.otb";
    const auto run = run_tool({"export", (dir / "VGA437.FNT").string(), out.string(), "--codepage", "437",
                               "--with-8x14", (dir / "TER437E.FNT").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto ega = ega_cut(dir / "TER437E.FNT", "437", tmp);
    ASSERT_TRUE(ega.has_value());
    EXPECT_NE(*ega, file_bytes(dir / "VGA437E.FNT")); // the strike is the font given, not the input's own cut
    EXPECT_EQ(codes_unlike(library.get(), file_bytes(out), code_characters(437), *ega, {14, false, 14, 1, 11}), 0);
    EXPECT_EQ(codes_unlike(library.get(), file_bytes(out), code_characters(437), file_bytes(dir / "VGA437.FNT"),
                           {16, false, 16, 1, 12}),
              0);
}

} // namespace
