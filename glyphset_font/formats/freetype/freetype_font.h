#pragma once
// BDF and PCF X11 bitmap fonts, Windows FON/FNT bitmap fonts and the
// bitmap strikes of OpenType fonts, read through FreeType.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

// Reads the glyphs of the characters in `code_page`, or, for a font that
// does not say which character each glyph is, the glyphs of codes 0-255.
Result<SourceFont> read_freetype_font(std::span<const std::uint8_t> bytes, const ReadRequest &request);

// A font file read in one code page after another: FreeType parses its
// bytes once, however many code pages it is read in (a test reads each
// Debian BDF whole in every code page, 16 parses of up to 10 MB).
class FreeTypeFile {
public:
    explicit FreeTypeFile(std::span<const std::uint8_t> bytes);
    FreeTypeFile(const FreeTypeFile &) = delete;
    FreeTypeFile &operator=(const FreeTypeFile &) = delete;
    ~FreeTypeFile();

    // As read_freetype_font, FreeType given `wanted` instead when there is
    // one: a BDF of the glyphs wanted alone (bdf_scan.h). When FreeType
    // refuses it, it is given the file, so that its refusal tells of the file.
    Result<SourceFont> read(const std::optional<std::vector<std::uint8_t>> &wanted, const ReadRequest &request);

private:
    struct Opened; // FreeType's face of the file, or its refusal
    std::span<const std::uint8_t> bytes_;
    std::unique_ptr<Opened> opened_;
};

// The cell of each bitmap strike of a font, in FreeType's order.
struct StrikeSize {
    int width = 0, height = 0;
    bool fixed = true; // a fixed font's cell; a proportional font's widest is its M's
};
Result<std::vector<StrikeSize>> freetype_strikes(std::span<const std::uint8_t> bytes);

// The glyphs of one strike of an OpenType font, as read_freetype_font;
// a character the strike has no bitmap for is missing.
Result<SourceFont> read_freetype_strike(std::span<const std::uint8_t> bytes, const CodePageTable &code_page,
                                        int strike);

} // namespace glyphset_font
