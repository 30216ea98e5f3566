// name and post: the font's names, and each glyph's name (uniXXXX after the
// character cmap gives it).
#include <string>

#include "glyphset_font/formats/hex_text.h"
#include "glyphset_font/formats/opentype/opentype_tables.h"

namespace glyphset_font::opentype {
namespace {

// A PostScript name keeps the printable ASCII characters but spaces and
// the ten it reserves.
std::string postscript_name(const std::string &name)
{
    std::string out;
    for (const char c : name)
        if (c > ' ' && c < 127 && std::string_view("[](){}<>/%").find(c) == std::string_view::npos)
            out += c;
    return out;
}

std::string glyph_name(char32_t ch, int code)
{
    std::string name = ch == 0 ? "code" : ch > 0xFFFF ? "u" : "uni";
    name += ch == 0 ? hex_text(unsigned(code), 2) : hex_text(unsigned(ch), ch > 0xFFFF ? 5 : 4);
    return name;
}

} // namespace

Bytes name_table(const std::string &family, const std::string &face)
{
    const std::string full = family + " " + face;
    const std::pair<int, std::string> names[] = {
        {1, family}, {2, face},          {3, "GLYPHSET: " + full},
        {4, full},   {5, "Version 1.0"}, {6, postscript_name(family) + "-" + postscript_name(face)},
    };
    constexpr int count = int(std::size(names));
    Bytes out, strings;
    put16(out, 0); // format 0: no language tags
    put16(out, count);
    put16(out, 6 + count * 12);
    for (const auto &[id, text] : names) {
        put16(out, 3);     // Windows
        put16(out, 1);     // Unicode BMP, in UTF-16BE
        put16(out, 0x409); // US English
        put16(out, id);
        put16(out, int(text.size() * 2));
        put16(out, int(strings.size()));
        for (const char c : text) // the names are ASCII
            put16(strings, static_cast<unsigned char>(c));
    }
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

Bytes post_table(const CodeCharacters &characters)
{
    Bytes out;
    put32(out, 0x00020000);                            // version 2: names of the glyphs' own
    put32(out, 0);                                     // upright
    put16(out, -descent_pixels * units_per_pixel / 2); // underline, in the middle of the descent
    put16(out, units_per_pixel);
    put32(out, 1); // monospaced
    out.insert(out.end(), 16, 0);
    put16(out, glyphs);
    put16(out, 0); // .notdef, the first of the standard Macintosh names
    Bytes strings;
    for (int code = 0; code < glyph_count; ++code) {
        put16(out, 258 + code); // after the 258 standard names
        const std::string name = glyph_name(characters[std::size_t(code)], code);
        put8(strings, int(name.size()));
        strings.insert(strings.end(), name.begin(), name.end());
    }
    out.insert(out.end(), strings.begin(), strings.end());
    return out;
}

} // namespace glyphset_font::opentype
