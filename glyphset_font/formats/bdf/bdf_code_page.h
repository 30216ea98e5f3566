#pragma once
// A BDF that names the code page of its codes (_GLYPHSET_CODE_PAGE, as the
// tool writes them): its unencoded glyphs (ENCODING -1 with the code after
// it) go back to their codes when it is read in that code page.
#include <cstdint>
#include <optional>
#include <span>

#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/formats/freetype/freetype_font.h"

namespace glyphset_font {

// Reads a BDF through FreeType, which leaves unencoded glyphs out: for a
// BDF of the code page asked, each is first given the character U+F000 +
// its code, which the layout then puts at that code.
Result<SourceFont> read_bdf_font(std::span<const std::uint8_t> bytes, const ReadRequest &request);

// A BDF read in one code page after another, each read as read_bdf_font
// reads it: what does not depend on the code page, the damage check and
// FreeType's parse of the file whole, is made once.
class BdfFile {
public:
    explicit BdfFile(std::span<const std::uint8_t> bytes) : bytes_(bytes), whole_(bytes) {}
    Result<SourceFont> read(const ReadRequest &request);

private:
    Result<SourceFont> read_checked(std::span<const std::uint8_t> bytes, FreeTypeFile &freetype,
                                    const ReadRequest &request);

    std::span<const std::uint8_t> bytes_;
    std::optional<std::optional<FontError>> damage_; // what the check found, once it has run
    FreeTypeFile whole_;                             // the file as it is, through FreeType
};

} // namespace glyphset_font
