// The code-page files in the core: the CPI that write_cpi makes, byte for
// byte and read back, and how the table tells a CPI, a .cp and a CPX from a
// raw font that begins like one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "glyphset_font/formats/cpi/cpi_layout.h"
#include "glyphset_font/formats/cpi/cpi_writer.h"
#include "glyphset_font/formats/font_format.h"

namespace {

using namespace glyphset_font;

const CodePageTable blank_page{};

std::array<std::uint8_t, font_size> inked_cells(int seed, int lines)
{
    std::array<std::uint8_t, font_size> cells{};
    for (std::size_t at = 0; at < cells.size(); ++at)
        if (int(at % cell_height) < lines)
            cells[at] = std::uint8_t((at * 37 + std::size_t(seed)) >> 3);
    return cells;
}

unsigned word(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

TEST(CpiFormat, WrittenLayoutAndReadBack)
{
    const auto vga = inked_cells(1, 16), ega = inked_cells(2, 14);
    std::array<std::uint8_t, small_font_size> small{};
    small.fill(0x5A);
    for (bool with_small : {false, true}) {
        SCOPED_TRACE(with_small ? "with 8x8" : "8x16 and 8x14");
        auto written = format_entry(FontFormat::Cpi).write({vga, 3845, nullptr, &ega, with_small ? &small : nullptr});
        ASSERT_TRUE(written.ok());
        const auto &b = written.value().bytes;
        const unsigned fonts = with_small ? 3 : 2;
        ASSERT_EQ(b.size(), 23u + 2 + 28 + 6 + fonts * 6 + 256 * (16 + 14 + (with_small ? 8 : 0)));
        EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "\xff"
                                                         "FONT   ");
        EXPECT_EQ(word(b, 23), 1u);        // one code page
        EXPECT_EQ(word(b, 25), 28u);       // its entry's size
        EXPECT_EQ(word(b, 31), 1u);        // a screen's
        EXPECT_EQ(word(b, 41), 3845u);     // the code page, whether the tool knows it or not
        EXPECT_EQ(word(b, 53 + 2), fonts); // fonts, tallest first
        EXPECT_EQ(b[59], 16);
        EXPECT_EQ(b[59 + 6 + 4096], 14);
        EXPECT_EQ(written.value().notes.size(), with_small ? 0u : 1u);
        for (int lines : {16, 14, 8}) {
            auto back = read_font(b, ReadRequest{blank_page, 3845, true, false, lines});
            if (lines == 8 && !with_small) {
                ASSERT_FALSE(back.ok());
                EXPECT_EQ(back.error().message, "code page 3845 has fonts of 8x16, 8x14 only, none of 8x8");
                continue;
            }
            ASSERT_TRUE(back.ok()) << back.error().message;
            EXPECT_EQ(back.value().height, lines);
            EXPECT_EQ(back.value().code_page, 3845);
            const auto &source = lines == 16 ? vga : ega;
            for (int code : {0, 0x41, 0xFF})
                for (int line = 0; line < lines; ++line)
                    EXPECT_EQ(back.value().glyphs[code].rows[line],
                              lines == 8 ? 0x5A : source[std::size_t(code) * cell_height + line]);
        }
    }
}

std::uint32_t dword(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return word(b, at) | std::uint32_t(word(b, at + 2)) << 16;
}

// Three code pages of different sizes in one chain: each entry points to
// the next (the last to none) and to its own fonts, and every font of
// every code page reads back.
TEST(CpiFormat, SeveralCodePages)
{
    const std::array<std::array<std::uint8_t, font_size>, 3> vga = {inked_cells(1, 16), inked_cells(2, 16),
                                                                    inked_cells(3, 16)};
    const std::array<std::array<std::uint8_t, font_size>, 3> ega = {inked_cells(4, 14), inked_cells(5, 14),
                                                                    inked_cells(6, 14)};
    std::array<std::uint8_t, small_font_size> small{};
    small.fill(0xA5);
    const CpiPageToWrite pages[] = {
        {850, &vga[0], &ega[0], &small}, {437, &vga[1], nullptr, nullptr}, {3845, &vga[2], &ega[2], nullptr}};
    auto written = write_cpi_pages(pages);
    ASSERT_TRUE(written.ok()) << written.error().message;
    const auto &b = written.value().bytes;
    // Each code page: its entry, its font data header, and each font's header and glyphs.
    constexpr std::size_t entry = 28 + 6, header = 6, glyphs = 256;
    const std::size_t first = 25, second = first + entry + 3 * header + glyphs * 38,
                      third = second + entry + header + glyphs * 16;
    ASSERT_EQ(b.size(), third + entry + 2 * header + glyphs * 30);
    EXPECT_EQ(word(b, 23), 3u);
    const std::size_t entries[] = {first, second, third};
    const std::uint32_t next[] = {std::uint32_t(second), std::uint32_t(third), 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(word(b, entries[k]), 28u);
        EXPECT_EQ(dword(b, entries[k] + 2), next[k]);
        EXPECT_EQ(std::string(b.begin() + std::ptrdiff_t(entries[k] + 8), b.begin() + std::ptrdiff_t(entries[k] + 16)),
                  "EGA     ");
        EXPECT_EQ(word(b, entries[k] + 16), unsigned(pages[k].code_page_number));
        EXPECT_EQ(dword(b, entries[k] + 24), entries[k] + 28);
    }
    ASSERT_EQ(written.value().notes.size(), 2u); // 437 and 3845 lack sizes, each its own
    EXPECT_EQ(written.value().notes[0].rfind("code page 437: the CPI holds an 8x16 font alone", 0), 0u);
    auto layout = read_cpi_layout(b);
    ASSERT_TRUE(layout.ok()) << layout.error().message;
    ASSERT_EQ(layout.value().code_pages.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const CpiCodePage &page = layout.value().code_pages[std::size_t(k)];
        EXPECT_EQ(page.number, pages[k].code_page_number);
        EXPECT_EQ(page.device, "EGA");
        ASSERT_EQ(page.fonts.size(), k == 0 ? 3u : k == 1 ? 1u : 2u);
        for (const CpiFont &font : page.fonts)
            for (int code = 0; code < 256; ++code) {
                const auto rows = cpi_glyph(b, font, code);
                ASSERT_TRUE(rows);
                for (int line = 0; line < font.height; ++line) {
                    const std::uint8_t want = font.height == 8    ? 0xA5
                                              : font.height == 14 ? ega[std::size_t(k)][std::size_t(code) * 16 + line]
                                                                  : vga[std::size_t(k)][std::size_t(code) * 16 + line];
                    ASSERT_EQ((*rows)[std::size_t(line)], want) << page.number << " " << font.height << " " << code;
                }
            }
    }
    // The reader takes each code page asked, and asks which one without --codepage.
    auto chosen = read_font(b, ReadRequest{blank_page, 437, true, false});
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(chosen.value().glyphs[0x41].rows[3], vga[1][0x41 * 16 + 3]);
    auto unasked = read_font(b, ReadRequest{blank_page, 437, false, false});
    ASSERT_FALSE(unasked.ok());
    EXPECT_EQ(unasked.error().message, "the file holds 3 code pages (850, 437, 3845): choose one with --codepage");
}

TEST(CpiFormat, CodePagesRefused)
{
    const auto vga = inked_cells(1, 16);
    struct Case {
        std::vector<int> numbers;
        const char *message;
    } const cases[] = {
        {{}, "a CPI needs a code page"},
        {{850, 437, 850}, "a CPI holds each code page once, but 850 is given twice"},
        {{0}, "a CPI holds code pages 1 to 65535, not 0"},
        {{65536}, "a CPI holds code pages 1 to 65535, not 65536"},
    };
    for (const Case &c : cases) {
        std::vector<CpiPageToWrite> pages(c.numbers.size());
        std::transform(c.numbers.begin(), c.numbers.end(), pages.begin(), [&](int number) {
            return CpiPageToWrite{number, &vga, nullptr, nullptr};
        });
        auto written = write_cpi_pages(pages);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().message, c.message);
    }
}

TEST(CpiFormat, SignaturesAgainstRawFonts)
{
    struct Case {
        std::string start;
        std::size_t size;
        const char *format;
    } const cases[] = {
        {"\xff"
         "FONT   ",
         4096, "CPI"},
        {"\xff"
         "FONT.NT",
         5000, "CPI"},
        {"\x7f"
         "DRFONT ",
         5000, "CPI"},
        {"\xff"
         "FONTS  ",
         4096, "raw"},
        // A .cp: a 28-byte entry for a screen, fonts of the plain kind.
        {std::string("\x1c\x00\x00\x00\x00\x00\x01\x00", 8) + std::string(20, ' ') + std::string("\x01\x00", 2), 9780,
         ".cp"},
        {std::string("\x1c\x00\x00\x00\x00\x00\x02\x00", 8), 4096, "raw"}, // a printer's entry
        {std::string("\xe9\x00\x00UPX!", 7), 30000, "CPX"},
        {std::string("MZ\x00\x00UPX!", 8), 30000, "Windows FON"}, // a packed Windows program is no CPX
        {std::string("\xe9\x00\x00UPX!", 7), 70000, "none"},      // nor is one too large for a .COM
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << ", " << c.size << " bytes");
        std::vector<std::uint8_t> bytes(c.size, 0x55);
        std::copy(c.start.begin(), c.start.end(), bytes.begin());
        const FormatEntry *entry = detect_format(bytes);
        std::string got = entry == nullptr ? "none" : entry->name;
        if (got == "code page entry (.cp)")
            got = ".cp";
        EXPECT_EQ(got, c.format);
    }
}

} // namespace
