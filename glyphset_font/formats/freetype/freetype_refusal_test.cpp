// What the tool says of a file FreeType will not open, by its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyphset_font/formats/freetype/freetype_refusal.h"

namespace {

std::vector<std::uint8_t> bytes_of(const std::string &text)
{
    return {text.begin(), text.end()};
}

// A bare FNT header (version 2.00, 118 bytes) of the given dfType.
std::vector<std::uint8_t> fnt_of_type(std::uint8_t type)
{
    std::vector<std::uint8_t> fnt(118, 0);
    fnt[1] = 2;
    fnt[2] = 118;
    fnt[66] = type;
    return fnt;
}

TEST(FreetypeRefusal, NamesWhatFreeTypeLeavesOut)
{
    const std::string bdf = "STARTFONT 2.1\nFONT x\nSIZE 16 75 75\n";
    struct Case {
        const char *name;
        std::vector<std::uint8_t> bytes;
        const char *words;
    } const cases[] = {
        {"vertical BDF", bytes_of(bdf + "METRICSSET 2\nCHARS 0\n"), "vertical metrics (METRICSSET 2)"},
        {"vertical only", bytes_of(bdf + "METRICSSET  1\n"), "vertical metrics (METRICSSET 1)"},
        {"the default said", bytes_of(bdf + "METRICSSET 0\n"), "METRICSSET 0 is the default"},
        {"a glyph's name is no property", bytes_of(bdf + "STARTCHAR a\nMETRICSSET 2\n"), "damaged"},
        {"a vector FNT", fnt_of_type(1), "a Windows vector font"},
        {"a raster FNT", fnt_of_type(0), "damaged"},
        {"an NE with no resources", bytes_of("MZ"), "damaged"},
        {"nothing", {}, "damaged"},
    };
    for (const Case &c : cases)
        EXPECT_NE(glyphset_font::why_freetype_refuses(c.bytes).find(c.words), std::string::npos) << c.name;
}

} // namespace
