#include "glyphset_font/font_report.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

namespace glyphset_font {
namespace {

std::string code_list(const std::vector<int> &codes)
{
    std::ostringstream line;
    line << std::hex << std::uppercase << std::setfill('0');
    for (int code : codes)
        line << ' ' << std::setw(2) << code << 'h';
    return line.str();
}

std::string codes_have(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " code has" : " codes have");
}

void report_stand_ins(const std::string &prefix, const ConvertedFont &font, const CodePageTable &code_page,
                      bool verbose)
{
    const std::size_t count = font.stand_in_codes.size();
    std::cerr << prefix << count << (count == 1 ? " code was" : " codes were")
              << " drawn by a stand-in glyph (the font's glyph of another character)";
    if (!verbose) {
        std::cerr << "; --verbose names them\n";
        return;
    }
    std::ostringstream list;
    list << std::hex << std::uppercase << std::setfill('0');
    for (int code : font.stand_in_codes)
        list << ' ' << std::setw(2) << code << "h (U+" << std::setw(4) << std::uint32_t(code_page[code]) << ')';
    std::cerr << ':' << list.str() << '\n';
}

} // namespace

void report_codes(const std::string &prefix, const ConvertedFont &font, const CodePageTable &code_page, bool verbose)
{
    if (!font.missing_codes.empty())
        std::cerr << prefix << codes_have(font.missing_codes.size()) << " no glyph:" << code_list(font.missing_codes)
                  << '\n';
    if (!font.wide_codes.empty())
        std::cerr << prefix
                  << (font.wide_codes.size() == 1 ? std::string("1 code has a glyph")
                                                  : std::to_string(font.wide_codes.size()) + " codes have glyphs")
                  << " wider than 8 pixels:" << code_list(font.wide_codes) << '\n';
    if (!font.stand_in_codes.empty())
        report_stand_ins(prefix, font, code_page, verbose);
    // A damaged file can give glyphs that are all blank (a bitmap table of
    // zeros, glyphs of no size): written, but nothing would show.
    if (std::all_of(font.cells.begin(), font.cells.end(), [](std::uint8_t b) { return b == 0; }))
        std::cerr << prefix << "warning: every glyph is blank: the font would show nothing\n";
}

} // namespace glyphset_font
