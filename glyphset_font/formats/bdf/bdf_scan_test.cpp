#include "glyphset_font/formats/bdf/bdf_scan.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "glyphset_font/code_page_request.h"
#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/formats/bdf/bdf_code_page.h"
#include "glyphset_font/packers/packer_table.h"
#include "glyphset_font/packers/unpack.h"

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

// The BDF a PCF makes, through Debian's pcf2bdf. The PCF is unpacked by
// the tool's zlib reader and given to pcf2bdf as its input, a file in
// memory: no shell and no gzip started for each font.
std::string bdf_of(const std::filesystem::path &pcf)
{
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(pcf));
    std::ifstream(pcf, std::ios::binary).read(reinterpret_cast<char *>(bytes.data()), std::streamsize(bytes.size()));
    if (const Packer *packer = detect_packer(bytes)) {
        auto unpacked = unpack(*packer, bytes);
        if (!unpacked) {
            ADD_FAILURE() << pcf << ": " << unpacked.error().message;
            return {};
        }
        bytes = std::move(unpacked.value());
    }
    const int input = memfd_create("pcf", MFD_CLOEXEC);
    int output[2] = {-1, -1};
    const bool ready = input >= 0 && write(input, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                       lseek(input, 0, SEEK_SET) == 0 && pipe2(output, O_CLOEXEC) == 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    char name[] = "pcf2bdf";
    char *arguments[] = {name, nullptr};
    pid_t child = -1;
    const bool spawned = ready && posix_spawnp(&child, name, &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    close(output[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; spawned && (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(output[0]);
    int status = -1;
    EXPECT_TRUE(spawned && waitpid(child, &status, 0) == child && status == 0) << pcf;
    return text;
}

// Everything a reader makes of a font, as text, made in one string: the
// fonts test describes some 12,500 fonts.
std::string described(const Result<SourceFont> &font)
{
    if (!font)
        return "error " + std::to_string(int(font.error().kind)) + ": " + font.error().message;
    const SourceFont &f = font.value();
    std::string text;
    const auto number = [&text](long long value) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        text += ' ';
    };
    number(f.height);
    number(f.ascent.value_or(-1));
    for (const SourceGlyph &drawn : f.glyphs) {
        number(drawn.width);
        text.append(reinterpret_cast<const char *>(drawn.rows.data()), drawn.rows.size());
    }
    if (f.glyph_of_char) {
        std::vector<char32_t> characters(f.glyph_of_char->size());
        std::transform(f.glyph_of_char->begin(), f.glyph_of_char->end(), characters.begin(),
                       [](const auto &entry) { return entry.first; });
        std::sort(characters.data(), characters.data() + characters.size());
        for (char32_t ch : characters)
            number(ch), number((long long)f.glyph_of_char->at(ch));
    }
    for (char32_t ch : f.own_char)
        number(ch);
    for (bool flag : {f.direct_entries, f.bold, f.glyph_of_char.has_value()})
        text += flag ? '1' : '0';
    number(f.code_page.value_or(-1));
    for (const auto *name : {&f.unknown_charset, &f.family})
        text += *name ? "|" + **name : "|-";
    for (const auto *lines : {&f.notes, &f.details})
        for (const std::string &line : *lines)
            text += "|" + line;
    return text;
}

// Each font of a folder reads, in every code page the tool knows, to the
// same glyphs, characters and messages with the scan and without it; the
// reader's font is all the conversion lays out. Where the scan keeps every
// glyph (a font of an 8-bit set), FreeType is given the whole file either
// way.
// A folder's fonts come in shares, one a test, so that CTest runs them side by side.
// cppcheck does not see the members read through GetParam().
struct Share {
    // cppcheck-suppress unusedStructMember
    const char *folder;
    // cppcheck-suppress unusedStructMember
    int number;
    // cppcheck-suppress unusedStructMember
    int of;
};

class BdfScanFonts : public testing::TestWithParam<Share> {};

TEST_P(BdfScanFonts, ConvertAsTheWholeFileDoes)
{
    std::vector<std::filesystem::path> paths;
    for (const auto &entry : std::filesystem::directory_iterator(GetParam().folder))
        if (entry.path().filename().string().find(".pcf") != std::string::npos)
            paths.push_back(entry.path());
    // Largest first, then dealt in turn: a family's names sort its 8-bit
    // font beside its Unicode one, which alone is cut, so a deal by name
    // would give every Unicode font to one share.
    std::sort(paths.begin(), paths.end(), [](const std::filesystem::path &a, const std::filesystem::path &b) {
        const auto size_a = std::filesystem::file_size(a), size_b = std::filesystem::file_size(b);
        return size_a != size_b ? size_a > size_b : a < b;
    });
    std::vector<std::unique_ptr<CodePageRequest>> requests(known_code_pages().size());
    std::transform(known_code_pages().begin(), known_code_pages().end(), requests.begin(),
                   [](int number) { return std::make_unique<CodePageRequest>(number, true); });
    int fonts = 0, cut_fonts = 0;
    for (std::size_t i = std::size_t(GetParam().number); i < paths.size(); i += std::size_t(GetParam().of)) {
        const std::string name = paths[i].filename().string();
        const std::string bdf = bdf_of(paths[i]);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t *>(bdf.data()), bdf.size());
        ++fonts;
        // The scan keeps codes 0-255 and the code page's characters: a font
        // it keeps whole or cannot follow with a blank table is so in every
        // code page, which only adds glyphs to keep (and so codes kept twice).
        const bool cut_font = wanted_bdf_glyphs(bytes, CodePageTable{}).bytes.has_value();
        // Unifont's 57,086 glyphs are cut to a few hundred: the case the scan is for.
        EXPECT_TRUE(cut_font || name != "unifont.pcf.gz");
        if (!cut_font)
            continue;
        ++cut_fonts;
        // The whole file is checked and parsed once, then read in each code page.
        BdfFile whole(bytes);
        for (const auto &code_page : requests) {
            const ReadRequest &request = code_page->request();
            const std::string cut = described(read_bdf_font(bytes, request));
            setenv("GLYPHSET_FONT_WHOLE_BDF", "1", 1);
            const std::string uncut = described(whole.read(request));
            unsetenv("GLYPHSET_FONT_WHOLE_BDF");
            ASSERT_EQ(cut, uncut) << name << " in code page " << request.code_page_number;
        }
    }
    EXPECT_GT(fonts, 0);
    std::printf("%d of %d fonts cut\n", cut_fonts, fonts);
}

INSTANTIATE_TEST_SUITE_P(
    Debian, BdfScanFonts,
    testing::Values(Share{"/usr/share/fonts/X11/misc", 0, 4}, Share{"/usr/share/fonts/X11/misc", 1, 4},
                    Share{"/usr/share/fonts/X11/misc", 2, 4}, Share{"/usr/share/fonts/X11/misc", 3, 4},
                    Share{"/usr/share/fonts/X11/75dpi", 0, 2}, Share{"/usr/share/fonts/X11/75dpi", 1, 2},
                    Share{"/usr/share/fonts/X11/100dpi", 0, 2}, Share{"/usr/share/fonts/X11/100dpi", 1, 2}),
    [](const testing::TestParamInfo<Share> &info) {
        return std::filesystem::path(info.param.folder).filename().string() + "_" +
               std::to_string(info.param.number + 1) + "_of_" + std::to_string(info.param.of);
    });

} // namespace
} // namespace glyphset_font
