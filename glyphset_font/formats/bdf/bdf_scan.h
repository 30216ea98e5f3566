#pragma once
// A BDF cut down to the glyphs a conversion can use, before FreeType
// parses it: FreeType reads every glyph of a file (57,000 of Unifont's) to
// use 256 of them.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "glyphset_font/core/code_page_table.h"

namespace glyphset_font {

// What the scan makes of a BDF.
struct WantedGlyphs {
    // The BDF with its header and only the glyphs encoded 0-255 or as a
    // character of the code page (every glyph the reader can ask FreeType
    // for, whatever the font's character set), its CHARS count made theirs.
    // Nothing when the file is no BDF whose glyph blocks the scan can follow
    // (FreeType then reads the file whole, and says what is wrong with it),
    // when every glyph is kept, or when GLYPHSET_FONT_WHOLE_BDF is set in
    // the environment, which the test of the scan against the whole file sets.
    std::optional<std::vector<std::uint8_t>> bytes;
    // Every glyph block followed, and none refused by bdf_glyph_damage's
    // tests, which the scan makes as it goes: then the file needs no pass
    // of that check. False whenever the scan cannot be sure.
    bool undamaged = false;
};

WantedGlyphs wanted_bdf_glyphs(std::span<const std::uint8_t> bytes, const CodePageTable &code_page);

} // namespace glyphset_font
