// export writes a PSF2 whose table maps each code to its character;
// converting it back gives the same 4,096 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "glyphset_font/tests/run_tool.h"

namespace {

using fonttest::file_bytes;
using fonttest::run_tool;
using fonttest::TempFolder;

std::uint32_t le32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// The table's entries, one per glyph, each without the FFh that ends it.
std::vector<std::string> table_entries(const std::vector<std::uint8_t> &psf)
{
    std::vector<std::string> entries(1);
    for (std::size_t at = 32 + 4096; at < psf.size(); ++at) {
        if (psf[at] == 0xFF)
            entries.emplace_back();
        else
            entries.back() += char(psf[at]);
    }
    EXPECT_EQ(entries.back(), "") << "the table ends with an FFh";
    entries.pop_back();
    return entries;
}

// A raw font with ink in every glyph, each glyph different: one that knows
// no characters keeps all 256, 00h and the codes a code page leaves
// undefined included.
std::vector<std::uint8_t> inked_raw_font()
{
    std::vector<std::uint8_t> font(4096);
    for (std::size_t at = 0; at < font.size(); ++at)
        font[at] = std::uint8_t(at % 2 == 0 ? at / 16 : ~(at / 16));
    return font;
}

TEST(Export, RoundTripGivesTheSameFont)
{
    const std::string raw = "inked raw font";
    struct Case {
        std::string source, code_page;
    } const cases[] = {
        {"/usr/share/unifont/unifont.hex", "437"},
        {"/usr/share/unifont/unifont.hex", "866"},
        {"/usr/share/consolefonts/Lat2-Terminus16.psf.gz", "852"},
        {"/usr/share/fonts/X11/misc/8x13.pcf.gz", "850"},
        {raw, "437"},
        {raw, "857"}, // leaves D5h, E7h and F2h undefined
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source + " " + c.code_page);
        TempFolder tmp;
        const auto first = tmp / "FIRST.FNT", psf = tmp / "FIRST.PSF", again = tmp / "AGAIN.FNT";
        std::string source = c.source;
        if (source == raw) {
            source = (tmp / "RAW.FNT").string();
            const auto bytes = inked_raw_font();
            std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), 4096);
        }
        ASSERT_EQ(run_tool({"convert", source, first.string(), "--codepage", c.code_page}).status, 0);
        if (c.source == raw) {
            ASSERT_EQ(file_bytes(first), inked_raw_font());
        }
        ASSERT_EQ(run_tool({"export", source, psf.string(), "--codepage", c.code_page}).status, 0);
        const auto exported = run_tool({"convert", psf.string(), again.string(), "--codepage", c.code_page});
        ASSERT_EQ(exported.status, 0);
        EXPECT_EQ(exported.errors, "");
        EXPECT_EQ(file_bytes(again), file_bytes(first));
    }
}

TEST(Export, HeaderAndTableForTheCodePage)
{
    TempFolder tmp;
    const auto psf = tmp / "VGA850.PSF";
    const std::string vga850 = GLYPHSET_FONTS_DIR "/VGA850.FNT";
    ASSERT_EQ(run_tool({"export", vga850, psf.string(), "--codepage", "850"}).status, 0);
    const auto bytes = file_bytes(psf);
    const std::uint32_t header[] = {0x864ab572, 0, 32, 1, 256, 16, 16, 8};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(le32(bytes, i * 4), header[i]) << "header word " << i;
    const auto font = file_bytes(vga850);
    EXPECT_TRUE(std::equal(font.begin(), font.end(), bytes.begin() + 32));
    struct Entry {
        int glyph;
        std::string utf8;
    } const entries[] = {{0x00, "\uF000"},
                         {0x01, "\u263A"},
                         {0x20, " "},
                         {0x41, "A"},
                         {0x7F, "\u2302"},
                         {0x82, "\u00E9"},
                         {0xD5, "\u0131"},
                         {0xF0, "\u00AD"},
                         {0xFF, "\u00A0"},
                         // A character two codes show names the first; the second is named by its position.
                         {0x14, "\u00B6"},
                         {0xF4, "\uF0F4"}};
    const auto table = table_entries(bytes);
    ASSERT_EQ(table.size(), 256u);
    for (const Entry &e : entries)
        EXPECT_EQ(table[e.glyph], e.utf8) << "glyph " << e.glyph;
}

// The value of a BDF's line that begins with `key` and a space.
std::string bdf_line(const std::vector<std::uint8_t> &bdf, const std::string &key)
{
    const std::string text(bdf.begin(), bdf.end());
    const std::size_t at = text.find("\n" + key + " ");
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(Export, NoTwoBundledFontsShareABdfName)
{
    TempFolder tmp;
    std::set<std::string> names, families;
    int fonts = 0;
    for (const auto &entry : std::filesystem::directory_iterator(GLYPHSET_FONTS_DIR)) {
        if (entry.path().extension() != ".FNT")
            continue;
        // VGA850E: the face, the code page, the cut.
        const std::string name = entry.path().stem().string();
        const std::string code_page = name.substr(3, name.find_last_of("0123456789") - 2);
        SCOPED_TRACE(name);
        const auto bdf = tmp / (name + ".bdf");
        ASSERT_EQ(run_tool({"export", entry.path().string(), bdf.string(), "--codepage", code_page}).status, 0);
        const auto bytes = file_bytes(bdf);
        EXPECT_EQ(bdf_line(bytes, "FONT"), "-GLYPHSET-" + name + "-Medium-R-Normal--16-160-75-75-C-80-ISO10646-1");
        EXPECT_EQ(bdf_line(bytes, "FAMILY_NAME"), "\"" + name + "\"");
        EXPECT_EQ(bdf_line(bytes, "_GLYPHSET_CODE_PAGE"), code_page);
        names.insert(bdf_line(bytes, "FONT"));
        families.insert(bdf_line(bytes, "FAMILY_NAME"));
        ++fonts;
    }
    EXPECT_EQ(fonts, 80);
    EXPECT_EQ(names.size(), std::size_t(fonts));
    EXPECT_EQ(families.size(), std::size_t(fonts));
}

} // namespace
