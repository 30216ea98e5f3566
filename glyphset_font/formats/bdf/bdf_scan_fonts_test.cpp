// Every PCF font Debian installs, made BDF, read with the scan and without
// it in every code page the tool knows: the same font each time.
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
#include "glyphset_font/code_pages.h"
#include "glyphset_font/formats/bdf/bdf_code_page.h"
#include "glyphset_font/formats/bdf/bdf_scan.h"
#include "glyphset_font/packers/packer_table.h"
#include "glyphset_font/packers/unpack.h"

namespace glyphset_font {
namespace {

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
