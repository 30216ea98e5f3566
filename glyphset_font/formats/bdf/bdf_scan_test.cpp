#include "glyphset_font/formats/bdf/bdf_scan.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "glyphset_font/code_page_request.h"
#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/font_input.h"

namespace glyphset_font {
namespace {

std::string header(int chars, const std::string &properties = "FONT_ASCENT 14\nFONT_DESCENT 2\n")
{
    return "STARTFONT 2.1\nFONT test\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -2\nSTARTPROPERTIES 2\n" + properties +
           "ENDPROPERTIES\nCHARS " + std::to_string(chars) + "\n";
}

std::string glyph(const std::string &encoding, const std::string &bbx = "BBX 8 1 0 0\n",
                  const std::string &rows = "E0\n", const std::string &end = "ENDCHAR\n")
{
    return "STARTCHAR g" + encoding + "\nENCODING " + encoding + "\nSWIDTH 500 0\nDWIDTH 8 0\n" + bbx + "BITMAP\n" +
           rows + end;
}

// 256 glyphs that no code page of the tool has (CJK ideographs): with
// them, a font is big enough to scan.
std::string filler()
{
    std::string out;
    for (int i = 0; i < 256; ++i)
        out += glyph(std::to_string(0x4E00 + i));
    return out;
}

std::optional<std::string> scanned(const std::string &bdf, const CodePageTable &code_page)
{
    const auto out =
        wanted_bdf_glyphs({reinterpret_cast<const std::uint8_t *>(bdf.data()), bdf.size()}, code_page).bytes;
    return out ? std::optional<std::string>(std::string(out->begin(), out->end())) : std::nullopt;
}

CodePageTable table_437()
{
    return *known_code_page_table(437);
}

TEST(BdfScan, KeepsTheHeaderAndTheGlyphsACodePageCanUse)
{
    // 65 and 255 are codes of any 8-bit set; U+263A is in 437, U+0410 is not;
    // ENCODING -1 with a number after it is that number's glyph.
    const std::string bdf = header(5 + 256) + glyph("65") + glyph("1040") + filler() + glyph("9786") + glyph("-1 255") +
                            glyph("70000") + "ENDFONT\n";
    EXPECT_EQ(scanned(bdf, table_437()), header(3) + glyph("65") + glyph("9786") + glyph("-1 255") + "ENDFONT\n");
    // Blank lines between blocks, as pcf2bdf writes them, are left out.
    EXPECT_EQ(
        scanned(header(2 + 256) + glyph("65") + "\n \r\n" + glyph("1040") + filler() + "\nENDFONT\r\n", table_437()),
        header(1) + glyph("65") + "ENDFONT\r\n");
}

TEST(BdfScan, LeavesToFreeTypeWhatItCannotFollow)
{
    // Each would be cut but for its fault: U+0410 and the filler are no
    // characters of 437.
    const std::string a = glyph("65"), u = glyph("1040") + filler();
    EXPECT_TRUE(scanned(header(2 + 256) + a + u + "ENDFONT\n", table_437()));
    std::string all_kept;
    for (int code = 0; code < 257; ++code)
        all_kept += glyph(std::to_string(code == 256 ? 0x263A : code));
    const std::string cases[] = {
        header(3 + 256) + a + u + "ENDFONT\n",                                    // CHARS counts more blocks
        header(2 + 256) + a + "COMMENT between\n" + u + "ENDFONT\n",              // a line between blocks
        header(2 + 256) + "STARTCHAR x\nENCODING 65\nBITMAP\n" + u + "ENDFONT\n", // no ENDCHAR before the next
        header(2 + 256) + "STARTCHAR x\nBITMAP\nENDCHAR\n" + u + "ENDFONT\n",     // no ENCODING
        header(2 + 256) + "STARTCHAR x\nENCODING x\nENDCHAR\n" + u + "ENDFONT\n", // no number
        header(2 + 256) + "STARTCHAR x\nENCODING 65\nENCODING 6\nENDCHAR\n" + u + "ENDFONT\n", // two
        header(3 + 256) + a + u + a + "ENDFONT\n",                                             // one code twice
        header(3 + 256) + a + glyph("-1 65") + u + "ENDFONT\n",    // the same through ENCODING -1
        header(2 + 256) + a + u,                                   // no ENDFONT
        header(2 + 256) + a + u + "ENDFONT\nSTARTCHAR y\n",        // bytes after it
        header(2 + 256, "FONT_DESCENT 2\n") + a + u + "ENDFONT\n", // the ascent from the glyphs
        "STARTFONT 2.1\nFONT test\n" + a + u + "ENDFONT\n",        // no CHARS
        "\n" + header(2 + 256) + a + u + "ENDFONT\n",              // no BDF
        header(257) + all_kept + "ENDFONT\n",                      // nothing left out
        header(2) + a + glyph("1040") + "ENDFONT\n",               // too few glyphs to scan
    };
    for (const std::string &bdf : cases)
        EXPECT_EQ(scanned(bdf, table_437()), std::nullopt) << bdf;
}

std::string converted(const std::string &bdf)
{
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t *>(bdf.data()), bdf.size());
    const auto font =
        convert_core(bytes, CodePageRequest(437, true).request(), Place::Default, Cut::Vga, host_readers());
    return font ? "converted" : font.error().message;
}

// The scan makes the damage check's tests as it goes, and a font it
// vouches for is not checked again: a damaged glyph, kept (A) or left out
// (a CJK ideograph), is refused as the check refuses it in the whole file,
// with the same message; what the scan is not sure of goes to the check.
TEST(BdfScan, RefusesADamagedGlyphAsTheWholeFileCheckDoes)
{
    struct Case {
        std::string bbx, rows, end;
        bool refused;
    };
    const Case cases[] = {
        {"BBX 8 1 0 0\n", "E0\n", "ENDCHAR\n", false},
        {"BBX 8 2 0 0\r\n", "E0\r\nE0\r\n", "ENDCHAR\r\n", false}, // CR LF
        {"BBX 8 2 0 0\n", "E0\n\n\r\n", "ENDCHAR\n", true},        // blank lines are no rows
        {"BBX 8 2 0 0\n", "\r\r\n \n", "ENDCHAR\n", false},        // but more than a CR is one
        // Rows as long as the first end where ENDCHAR is, but some are blank.
        {"BBX 8 2 0 0\n", "E0\n\n\n\n", "ENDCHAR\n", true},
        {"BBX 8 2 0 0\n", "E0\n\r\n\n", "ENDCHAR\n", true},
        {"BBX 8 2 0 0\n", "E0\nE0E0\n", "ENDCHAR\n", false}, // uneven rows
        {"BBX a b c d\n", "E0\n", "ENDCHAR\n", true},
        {"BBX 8\r\n", "E0\n", "ENDCHAR\n", true},
        {"BBX 8 1 0 99999\n", "E0\n", "ENDCHAR\n", true},
        {"BBX 8 1 0 0\nBBX -8 1 0 0\n", "E0\n", "ENDCHAR\n", true},
        {"", "E0\n", "ENDCHAR\n", true},                   // no BBX
        {"BBX\r8 1 0 0\n", "E0\n", "ENDCHAR\n", true},     // no BBX to the check, which splits words at blanks
        {"BBX 8 1 0 0\n", "", "ENDCHAR\n", true},          // no rows
        {"BBX 8 1 0 0\n", "E0\n", "ENDCHAR\r\r\n", false}, // an ENDCHAR line the scan ends at, not the check
    };
    for (const Case &c : cases)
        for (bool kept : {true, false}) {
            const std::string damaged = glyph(kept ? "65" : "40000", c.bbx, c.rows, c.end);
            const std::string bdf = header(2 + 256) + damaged + glyph("66") + filler() + "ENDFONT\n";
            const auto scan =
                wanted_bdf_glyphs({reinterpret_cast<const std::uint8_t *>(bdf.data()), bdf.size()}, table_437());
            const std::string cut = converted(bdf);
            setenv("GLYPHSET_FONT_WHOLE_BDF", "1", 1);
            const std::string whole = converted(bdf);
            unsetenv("GLYPHSET_FONT_WHOLE_BDF");
            EXPECT_EQ(cut, whole) << damaged;
            EXPECT_EQ(cut.starts_with("BDF glyph \"g" + std::string(kept ? "65" : "40000") + "\" (line "), c.refused)
                << damaged << cut;
            EXPECT_TRUE(scan.bytes) << damaged;
            if (c.refused || c.end.find("\r\r") != std::string::npos)
                EXPECT_FALSE(scan.undamaged) << damaged;
            else
                EXPECT_TRUE(scan.undamaged) << damaged; // the check's pass is left out
        }
}

} // namespace
} // namespace glyphset_font
