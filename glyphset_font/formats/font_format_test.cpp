// The table of formats: which entry each signature picks, in which order,
// and what becomes of a raw-sized file whose signature parse fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/packers/packer_table.h"

namespace {

using namespace glyphset_font;

const CodePageTable blank_page{};

std::vector<std::uint8_t> bytes_of(const std::string &start, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size, 0x55);
    std::copy(start.begin(), start.end(), bytes.begin());
    return bytes;
}

std::string psf1_header(int height)
{
    return std::string("\x36\x04\x00", 3) + char(height);
}

// A bare Windows FNT's header begins with its version (3.00) and the
// file's size.
std::string fnt_header(std::uint32_t size)
{
    return std::string("\x00\x03", 2) + char(size & 0xFF) + char(size >> 8 & 0xFF) + char(size >> 16 & 0xFF) +
           char(size >> 24);
}

struct SignatureCase {
    std::string start;
    std::size_t size;
    const char *format;  // the entry detect_format picks; nullptr for none
    const char *read_as; // what read_font makes of it without the host's readers
    bool note;           // read as raw with a note that the signature parse failed
};

std::vector<SignatureCase> signature_cases()
{
    return {
        // A valid font of a format with a signature is read as that format.
        {psf1_header(8), 4096, "PSF1", "PSF1", false},
        {psf1_header(16), 4100, "PSF1", "PSF1", false},
        // A signature whose parse fails: raw when the size is a raw font's.
        {psf1_header(0), 4096, "PSF1", "raw", true},
        {psf1_header(16), 4096, "PSF1", "raw", true}, // 4 bytes short of 256 glyphs
        {psf1_header(0), 4097, "PSF1", "error", false},
        {"\x72\xb5\x4a\x86", 3584, "PSF2", "raw", true},
        {"0041:", 4096, "Unifont hex", "raw", true},
        {"0041:" + std::string(32, '0') + "\n", 38, "Unifont hex", "Unifont hex", false},
        {"0041:", 2048, "Unifont hex", "raw", true},
        // Without a signature, only the size tells.
        {"", 2048, "raw", "raw", false},
        {"", 3584, "raw", "raw", false},
        {"", 4096, "raw", "raw", false},
        {"", 4095, nullptr, "error", false},
        // Formats the host reads: the core names them and leaves them,
        // whatever their size (MZ comes before raw).
        {"MZ", 4096, "Windows FON", "host", false},
        {"\x1f\x8b", 4096, "gzip", "host", false},
        {"STARTFONT", 2048, "BDF", "host", false},
        {"\x01"
         "fcp",
         3584, "PCF", "host", false},
        {std::string("\xfd"
                     "7zXZ\0",
                     6),
         4096, "xz", "host", false},
        {"BZh91AY&SY", 2048, "bzip2", "host", false},
        {"BZh9\x17\x72\x45\x38\x50\x90", 40, "bzip2", "host", false}, // an empty stream
        {std::string("\0\1\0\0", 4), 4096, "OpenType", "host", false},
        {"OTTO", 1000, "OpenType", "host", false},
        {"ttcf", 1000, "OpenType", "host", false},
        // Half a signature is none.
        {"BZh0"
         "1AY&SY",
         4096, "raw", "raw", false},
        {"BZh91AY&SX", 100, nullptr, "error", false},
        {std::string("\xfd"
                     "7zXZ\1",
                     6),
         100, nullptr, "error", false},
        {fnt_header(4096), 4096, "Windows FNT", "host", false},
        {fnt_header(1200), 1200, "Windows FNT", "host", false},
        // A raw font may start with an FNT's version word: without the
        // file's size after it, it is no FNT.
        {std::string("\x00\x02\x04\x08", 4), 4096, "raw", "raw", false},
        {fnt_header(5000), 4096, "raw", "raw", false},
        {fnt_header(100), 100, nullptr, "error", false},
    };
}

TEST(FontFormat, EachSignatureAgainstTheRawSizes)
{
    for (const SignatureCase &c : signature_cases()) {
        const auto bytes = bytes_of(c.start, c.size);
        SCOPED_TRACE(testing::Message() << '"' << c.start.substr(0, 5) << "\" and " << c.size << " bytes");
        const FormatEntry *entry = detect_format(bytes);
        EXPECT_EQ(entry == nullptr ? std::string("none") : entry->name, c.format ? c.format : "none");
        auto font = read_font(bytes, ReadRequest{blank_page});
        std::string got = "error";
        if (!font && font.error().kind == ErrorKind::NeedsHostTool)
            got = "host";
        else if (font && font.value().notes.empty())
            got = font.value().knows_characters() ? "Unifont hex" : entry->name;
        else if (font)
            got = "raw";
        EXPECT_EQ(got, c.read_as);
        if (font) {
            EXPECT_EQ(!font.value().notes.empty(), c.note);
            if (c.note) {
                EXPECT_NE(font.value().notes[0].find(std::string("like a ") + c.format + " file"), std::string::npos)
                    << font.value().notes[0];
            }
        }
    }
}

// A host reader given for a format takes the place of the core's none.
TEST(FontFormat, HostReadersFillTheTable)
{
    static int calls = 0;
    const HostReader host[] = {{FontFormat::WindowsFont, [](std::span<const std::uint8_t>, const ReadRequest &) {
                                    ++calls;
                                    return Result<SourceFont>(FontError::bad("not this one"));
                                }}};
    // A failed FON parse of a raw-sized file falls back to raw, with the reader's words.
    auto font = read_font(bytes_of("MZ", 4096), ReadRequest{blank_page}, host);
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(font.value().notes.size(), 1u);
    EXPECT_NE(font.value().notes[0].find("not this one"), std::string::npos);
    auto refused = read_font(bytes_of("MZ", 4000), ReadRequest{blank_page}, host);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "not this one");
}

// Strongest first: no entry's signature is shadowed by an earlier, weaker
// one. The compressors, asked before the fonts' formats, have a table of
// their own.
TEST(FontFormat, TableOrder)
{
    std::vector<std::string> names(format_table().size());
    std::transform(format_table().begin(), format_table().end(), names.begin(),
                   [](const FormatEntry *entry) { return entry->name; });
    const std::vector<std::string> expected = {
        "CPI",  "PSF2",        "PCF",         "BDF",         "OpenType",
        "PSF1", "Windows FON", "Unifont hex", "Windows FNT", "code page entry (.cp)",
        "CPX",  "OTB",         "TrueType",    "raw"};
    EXPECT_EQ(names, expected);
    std::vector<std::string> packers(packer_table().size());
    std::transform(packer_table().begin(), packer_table().end(), packers.begin(),
                   [](const Packer &packer) { return std::string(packer.entry.name) + " " + packer.command; });
    EXPECT_EQ(packers, (std::vector<std::string>{"bzip2 bunzip2", "xz unxz", "gzip gunzip"}));
    EXPECT_NE(format_entry(FontFormat::Raw).write, nullptr);
    EXPECT_NE(format_entry(FontFormat::Psf2).write, nullptr);
    EXPECT_EQ(format_entry(FontFormat::Psf1).write, nullptr);
    EXPECT_STREQ(format_entry(FontFormat::Xz).name, "xz");
}

// Each format's number and key, as the web page takes them from the
// WebAssembly core: one key each, and the entry of each number is its own.
TEST(FontFormat, NumbersAndKeys)
{
    std::vector<std::string> keys(format_keys, format_keys + format_count);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    for (int number = 0; number < format_count; ++number)
        EXPECT_EQ(int(format_entry(FontFormat(number)).format), number) << format_keys[number];
    EXPECT_STREQ(format_keys[int(FontFormat::Psf1)], "psf1");
    EXPECT_STREQ(format_keys[int(FontFormat::OpenType)], "openType");
}

// The writers by extension, case aside; the host adds its own (WOFF2) after
// the table's, and the list of extensions names them too.
TEST(FontFormat, WritersByExtension)
{
    const FormatEntry host_entry{.format = FontFormat::OpenType,
                                 .name = "host",
                                 .signature = [](std::span<const std::uint8_t>) { return false; },
                                 .write = [](const FontToWrite &) { return Result<WrittenFont>(WrittenFont{}); },
                                 .extension = ".woff2"};
    const FormatEntry *const host[] = {&host_entry};
    const std::pair<const char *, const char *> cases[] = {{".psf", "PSF2"},     {".CPI", "CPI"},   {".otb", "OTB"},
                                                           {".TTF", "TrueType"}, {".fnt", "raw"},   {".otf", nullptr},
                                                           {".woff2", nullptr},  {".woff", nullptr}};
    for (const auto &[extension, name] : cases) {
        const FormatEntry *entry = writer_for_extension(extension);
        EXPECT_EQ(entry ? std::string(entry->name) : "none", name ? name : "none") << extension;
    }
    EXPECT_EQ(writer_for_extension(".WOFF2", host), &host_entry);
    EXPECT_EQ(writer_for_extension(".ttf", host)->name, std::string("TrueType"));
    EXPECT_EQ(written_extensions(host), ".cpi, .psf, .bdf, .hex, .otb, .ttf, .woff2");
    // The OpenType writers hold the EGA cut as a second strike; the reader stays FreeType's.
    EXPECT_TRUE(writer_for_extension(".otb")->holds_ega_cut);
    EXPECT_EQ(detect_format(bytes_of(std::string("\0\1\0\0", 4), 100))->name, std::string("OpenType"));
}

} // namespace
