#include "glyphset_font/formats/bdf/bdf_writer.h"

#include <string>

#include "glyphset_font/formats/hex_text.h"
#include "glyphset_font/formats/named_codes.h"

namespace glyphset_font {
namespace {

// The VGA's own font has 12 lines above the baseline.
constexpr int ascent = 12, descent = cell_height - ascent;

std::string header(const FontToWrite &font)
{
    const std::string family = xlfd_family(font.family), weight = font.bold ? "Bold" : "Medium";
    const int code_page = font.code_page_number;
    return "STARTFONT 2.1\n"
           "FONT -GLYPHSET-" +
           family + "-" + weight +
           "-R-Normal--16-160-75-75-C-80-ISO10646-1\n"
           "SIZE 16 75 75\n"
           "FONTBOUNDINGBOX 8 16 0 -" +
           std::to_string(descent) +
           "\n"
           "STARTPROPERTIES 17\n"
           "FOUNDRY \"GLYPHSET\"\n"
           "FAMILY_NAME \"" +
           family +
           "\"\n"
           "WEIGHT_NAME \"" +
           weight +
           "\"\n"
           "SLANT \"R\"\n"
           "SETWIDTH_NAME \"Normal\"\n"
           "ADD_STYLE_NAME \"\"\n"
           "PIXEL_SIZE 16\n"
           "POINT_SIZE 160\n"
           "RESOLUTION_X 75\n"
           "RESOLUTION_Y 75\n"
           "SPACING \"C\"\n"
           "AVERAGE_WIDTH 80\n"
           "CHARSET_REGISTRY \"ISO10646\"\n"
           "CHARSET_ENCODING \"1\"\n"
           "FONT_ASCENT " +
           std::to_string(ascent) + "\nFONT_DESCENT " + std::to_string(descent) + "\n" + bdf_code_page_property + " " +
           std::to_string(code_page) + "\nENDPROPERTIES\nCHARS 256\n";
}

} // namespace

std::string xlfd_family(std::string_view name)
{
    std::string out;
    for (const char c : name)
        if (c >= ' ' && c <= '~')
            out += xlfd_refuses(c) ? ' ' : c;
    const auto first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    return first == std::string::npos ? "GLYPHSET" : out.substr(first, last - first + 1);
}

Result<WrittenFont> write_bdf(const FontToWrite &font)
{
    if (auto refused = refuse_without_table(font, "BDF"))
        return *refused;
    const CodePageTable &code_page = *font.code_page;
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    std::string text = header(font);
    for (int code = 0; code < glyph_count; ++code) {
        const unsigned ch = code_page[code];
        // Unicode's names for the characters: uni263A, or u1F600 beyond 16 bits.
        text += "STARTCHAR ";
        text += named[code] ? (ch > 0xFFFF ? "u" : "uni") : "code";
        text += named[code] ? hex_text(ch, ch > 0xFFFF ? 5 : 4) : hex_text(unsigned(code), 2);
        text += "\nENCODING ";
        if (!named[code])
            text += "-1 ";
        text += std::to_string(named[code] ? ch : unsigned(direct_to_font(code)));
        text += '\n';
        text += "SWIDTH 480 0\nDWIDTH 8 0\nBBX 8 16 0 -" + std::to_string(descent) + "\nBITMAP\n";
        for (int line = 0; line < cell_height; ++line)
            text += hex_text(font.cells[std::size_t(code) * cell_height + line], 2) + "\n";
        text += "ENDCHAR\n";
    }
    text += "ENDFONT\n";
    return WrittenFont{{text.begin(), text.end()}, {}, {}};
}

} // namespace glyphset_font
