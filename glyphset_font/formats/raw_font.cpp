#include "glyphset_font/formats/raw_font.h"

#include <string>

#include "glyphset_font/formats/format_entries.h"

namespace glyphset_font {

Result<SourceFont> read_raw_font(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() % glyph_count != 0 || bytes.empty() || bytes.size() / glyph_count > cell_height)
        return FontError::bad("a raw font of " + std::to_string(bytes.size()) +
                              " bytes is not 256 glyphs of 8 to 16 lines");
    SourceFont font;
    const std::size_t height = bytes.size() / glyph_count;
    font.height = int(height);
    font.glyphs.resize(glyph_count);
    for (std::size_t g = 0; g < glyph_count; ++g) {
        font.glyphs[g].width = cell_width;
        const auto rows = bytes.subspan(g * height, height);
        font.glyphs[g].rows.assign(rows.begin(), rows.end());
    }
    return font;
}

bool is_raw_size(std::size_t size)
{
    return size == 2048 || size == 3584 || size == 4096;
}

// Raw has no signature: only its size tells it, so it comes last.
const FormatEntry raw_format = {
    .format = FontFormat::Raw,
    .name = "raw",
    .signature = [](std::span<const std::uint8_t> b) { return is_raw_size(b.size()); },
    .read = [](std::span<const std::uint8_t> b, const ReadRequest &) { return read_raw_font(b); },
    .write = [](const FontToWrite &font) -> Result<WrittenFont> {
        return WrittenFont{{font.cells.begin(), font.cells.end()}, {}, {}};
    },
    .extension = ".fnt",
};

} // namespace glyphset_font
