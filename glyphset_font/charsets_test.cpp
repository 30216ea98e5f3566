// The character sets of Debian's bitmap fonts: one row for each package's
// set, each checked at codes whose character the set's published chart
// gives.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "glyphset_font/charsets.h"
#include "glyphset_font/code_pages.h"
#include "glyphset_font/x11_encoding_file.h"

namespace {

using namespace glyphset_font;

TEST(Charsets, X11SetsOfDebianFonts)
{
    struct Case {
        const char *package, *registry, *encoding, *family;
        int code;
        char32_t ch; // 0: the set is Unicode itself
    } const cases[] = {
        {"xfonts-base", "ISO10646", "1", "", 0, 0},
        {"xfonts-base", "ISO8859", "1", "", 0, 0},
        {"xfonts-base", "ISO8859", "2", "", 0xA5, 0x013D},
        {"xfonts-base", "ISO8859", "15", "", 0xA4, 0x20AC},
        {"xfonts-base", "KOI8", "R", "", 0xE1, 0x0410},
        {"xfonts-base", "ISO646.1991", "IRV", "", 0x41, 'A'},
        {"xfonts-cronyx-cp1251-misc", "microsoft", "cp1251", "", 0xC0, 0x0410},
        {"xfonts-terminus", "KOI8", "U", "", 0xA4, 0x0454},
        {"xfonts-terminus", "paratype", "pt154", "", 0x80, 0x0496},
        {"xfonts-terminus", "ukrainian", "ruscii", "", 0xF2, 0x0490},
        {"xfonts-terminus", "bulgarian", "mik", "", 0x80, 0x0410},
        {"xfonts-terminus", "bulgarian", "mik", "", 0xBF, 0x044F},
        {"xfonts-terminus-dos", "IBM", "CP437", "", 0x80, 0x00C7},
        {"xfonts-terminus", "IBM", "CP850", "", 0xD5, 0x0131},
        {"xfonts-terminus", "IBM", "CP852", "", 0xA5, 0x0105},
        {"xfonts-terminus", "IBM", "CP855", "", 0x80, 0x0452},
        {"xfonts-terminus", "IBM", "CP860", "", 0x84, 0x00E3},
        {"xfonts-terminus", "IBM", "CP863", "", 0x84, 0x00C2},
        {"xfonts-terminus", "IBM", "CP865", "", 0x9B, 0x00F8},
        {"xfonts-terminus", "IBM", "CP866", "", 0x80, 0x0410},
        {"xfonts-terminus", "IBM", "CP869", "", 0xA4, 0x0391},
        // Adobe's Symbol fonts call their set "fontspecific": it is Adobe Symbol.
        {"xfonts-75dpi", "adobe", "fontspecific", "Symbol", 0x61, 0x03B1},
        // Sets iconv lacks come from Debian's X11 encoding files.
        {"xfonts-encodings", "viscii1.1", "1", "", 0x80, 0x1EA0},
        {"xfonts-encodings", "suneu", "greek", "", 0xC1, 0x0391},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.package << ": " << c.registry << "-" << c.encoding);
        const Charset set = x11_charset(c.registry, c.encoding, c.family);
        ASSERT_TRUE(set.known());
        EXPECT_EQ(set.unicode, c.ch == 0);
        if (c.ch != 0) {
            EXPECT_EQ(uint32_t((*set.of_byte)[c.code]), uint32_t(c.ch)) << "code " << c.code;
        }
    }
    // Sets with no table anywhere on the machine: their fonts keep their order, with a warning.
    for (auto [registry, encoding] : {std::pair{"DEC", "DECtech"}, {"adobe", "fontspecific"}, {"sunolglyph", "1"}})
        EXPECT_FALSE(x11_charset(registry, encoding, "").known()) << registry << "-" << encoding;
}

// An IBM code page's font (xfonts-terminus-dos) draws the PC's symbols at
// the control codes, as code_page_table and an OEM Windows font have them;
// other sets keep their control codes.
TEST(Charsets, IbmCodePagesHaveThePcSymbols)
{
    for (auto [registry, encoding, number] :
         {std::tuple{"IBM", "CP437", 437}, {"ibm", "cp866", 866}, {"IBM", "CP850", 850}, {"IBM", "CP869", 869}}) {
        SCOPED_TRACE(testing::Message() << registry << "-" << encoding);
        const auto table = x11_charset(registry, encoding, "").of_byte;
        ASSERT_TRUE(table);
        EXPECT_EQ(*table, code_page_table(number));
        EXPECT_EQ(uint32_t((*table)[0x01]), 0x263Au);
        EXPECT_EQ(uint32_t((*table)[0x7F]), 0x2302u);
        EXPECT_EQ(uint32_t((*table)[0x00]), 0u);
    }
    EXPECT_EQ(*x11_charset("microsoft", "cp1251", "").of_byte, *byte_characters("CP1251"));
    EXPECT_EQ(uint32_t((*x11_charset("KOI8", "R", "").of_byte)[0x01]), 0x01u);
}

// Debian's encoding files, read here, agree with iconv where both have a set.
TEST(Charsets, X11EncodingFilesAgreeWithIconv)
{
    for (auto [file, iconv_name] : {std::pair{"ibm-cp437", "CP437"},
                                    {"microsoft-cp1251", "CP1251"},
                                    {"ibm-cp866", "IBM866"},
                                    {"iso8859-13", "ISO-8859-13"}}) {
        const auto from_file = x11_encoding_characters(file);
        const auto from_iconv = byte_characters(iconv_name);
        ASSERT_TRUE(from_file && from_iconv) << file;
        for (int code = 0x20; code < 256; ++code)
            if ((*from_iconv)[code] != 0 && code != 0x7F) {
                EXPECT_EQ(uint32_t((*from_file)[code]), uint32_t((*from_iconv)[code])) << file << " code " << code;
            }
    }
}

TEST(Charsets, EncodingFileSyntax)
{
    const auto table = read_x11_encoding("STARTENCODING test\n# comment\nSTARTMAPPING postscript\n0x41 Alpha\n"
                                         "ENDMAPPING\nSTARTMAPPING unicode\nUNDEFINE 0x80 0x9F\n0xA0 0xA2 0x0400\n"
                                         "0xC1\t0x0391 # GREEK CAPITAL LETTER ALPHA\nENDMAPPING\n");
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0x41], U'A'); // not named: itself
    EXPECT_EQ((*table)[0x80], 0u);
    EXPECT_EQ((*table)[0x9F], 0u);
    EXPECT_EQ((*table)[0xA1], 0x0401u);
    EXPECT_EQ((*table)[0xC1], 0x0391u);
    EXPECT_FALSE(read_x11_encoding("STARTMAPPING postscript\n0x41 A\nENDMAPPING\n"));
}

} // namespace
