// The core's one entry point, as the web page calls it: the formats it
// leaves to the host tool give an error of their own kind.
#include <gtest/gtest.h>

#include <string>

#include "glyphset_font/core/convert_core.h"

namespace {

using namespace glyphset_font;

const CodePageTable blank_page{};

std::vector<std::uint8_t> bytes_of(const std::string &text)
{
    return {text.begin(), text.end()};
}

TEST(ConvertCore, FormatsForTheHostToolAndUnknownOnes)
{
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        ErrorKind kind;
    } const cases[] = {
        {"BDF", bytes_of("STARTFONT 2.1\nFONT -x-\n"), ErrorKind::NeedsHostTool},
        {"PCF",
         bytes_of(std::string("\x01"
                              "fcp",
                              4) +
                  std::string(60, '\0')),
         ErrorKind::NeedsHostTool},
        {"NE executable", bytes_of("MZ" + std::string(100, '\0')), ErrorKind::NeedsHostTool},
        {"FNT 3.00", bytes_of(std::string("\x00\x03\xca\x00\x00\x00", 6) + std::string(196, '\0')),
         ErrorKind::NeedsHostTool},
        {"gzip", bytes_of("\x1f\x8b\x08" + std::string(20, '\0')), ErrorKind::NeedsHostTool},
        {"text", bytes_of("hello, world\n"), ErrorKind::UnknownFormat},
        {"empty", {}, ErrorKind::UnknownFormat},
        {"truncated PSF1", bytes_of(std::string("\x36\x04\x00", 3)), ErrorKind::BadInput},
    };
    CodePageTable table{};
    for (const Case &c : cases) {
        auto result = convert_core(c.bytes, ReadRequest{table});
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().kind, c.kind) << c.name;
        EXPECT_FALSE(result.error().message.empty()) << c.name;
    }
}

// The tool hands the core its readers: what one reads goes through the
// same layout and cut as the core's own formats.
TEST(ConvertCore, TheHostsReadersTakeTheirFormats)
{
    const auto bdf = bytes_of("STARTFONT 2.1\n");
    const HostReader host[] = {
        {FontFormat::Bdf, [](std::span<const std::uint8_t>, const ReadRequest &request) {
             SourceFont font;
             font.height = request.lines; // the height asked, as a file of several sizes
             font.glyphs.assign(256, SourceGlyph{8, std::vector<std::uint8_t>(std::size_t(request.lines), 0xFF)});
             return Result<SourceFont>(std::move(font));
         }}};
    EXPECT_EQ(convert_core(bdf, ReadRequest{blank_page}).error().kind, ErrorKind::NeedsHostTool);
    struct Case {
        int lines;
        Cut cut;
        Place place;
        int first, last; // the inked lines of each cell
    } const cases[] = {
        {16, Cut::Vga, Place::Default, 0, 15},
        {8, Cut::Vga, Place::Top, 0, 7},
        {8, Cut::Vga, Place::Centre, 4, 11},
        {14, Cut::Ega, Place::Default, 0, 13},
    };
    for (const Case &c : cases) {
        auto font = convert_core(bdf, ReadRequest{blank_page, 437, false, true, c.lines}, c.place, c.cut, host);
        ASSERT_TRUE(font.ok()) << font.error().message;
        for (int line = 0; line < 16; ++line)
            EXPECT_EQ(font.value().cells[std::size_t(200 * 16 + line)], line >= c.first && line <= c.last ? 0xFF : 0)
                << c.lines << " lines, line " << line;
    }
}

TEST(ConvertCore, ARawFontPassesThrough)
{
    std::vector<std::uint8_t> raw(4096);
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = std::uint8_t(i * 7 + i / 16);
    auto result = convert_core(raw, ReadRequest{blank_page}, Place::Top);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), result.value().cells.begin()));
    EXPECT_TRUE(result.value().missing_codes.empty());
}

} // namespace

namespace {

// The page asks the core for the EGA cut: a 16-line font whose ink fits
// 14 lines is moved into lines 0-13 as little as it needs; one inked over
// more is refused with that height.
TEST(ConvertCore, TheEgaCut)
{
    struct Case {
        int first, last; // the inked lines of every glyph
        int moved_to;    // the first line after the cut, or -1 for a refusal
    } const cases[] = {{0, 13, 0}, {1, 14, 0}, {2, 15, 0}, {3, 12, 3}, {0, 14, -1}, {0, 15, -1}};
    for (const Case &c : cases) {
        std::vector<std::uint8_t> raw(4096);
        for (std::size_t at = 0; at < raw.size(); at += 16)
            for (int line = c.first; line <= c.last; ++line)
                raw[at + std::size_t(line)] = std::uint8_t(line + 1);
        auto result = convert_core(raw, ReadRequest{blank_page, 437, false, true, 14}, Place::Default, Cut::Ega);
        if (c.moved_to < 0) {
            ASSERT_FALSE(result.ok()) << c.first << "-" << c.last;
            EXPECT_NE(result.error().message.find(std::to_string(c.last - c.first + 1) + " lines"), std::string::npos)
                << result.error().message;
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error().message;
        const auto &cells = result.value().cells;
        for (int line = 0; line < 16; ++line) {
            const int from = line - c.moved_to + c.first;
            const bool inked = from >= c.first && from <= c.last;
            EXPECT_EQ(cells[std::size_t(5 * 16 + line)], inked ? from + 1 : 0)
                << c.first << "-" << c.last << " line " << line;
        }
    }
}

} // namespace
