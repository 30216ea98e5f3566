#include "glyphset_font/formats/psf/utf8.h"

namespace glyphset_font {

std::optional<char32_t> decode_utf8(std::span<const std::uint8_t> bytes, std::size_t &at)
{
    const std::uint8_t lead = bytes[at];
    int extra;
    char32_t ch;
    if (lead < 0x80) {
        extra = 0;
        ch = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (at + extra >= bytes.size() && extra > 0)
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const std::uint8_t next = bytes[at + i];
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        ch = ch << 6 | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (ch < smallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    at += extra + 1;
    return ch;
}

void append_utf8(std::string &out, char32_t ch)
{
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | ch >> 6);
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | ch >> 12);
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | ch >> 18);
        out += char(0x80 | (ch >> 12 & 0x3F));
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

} // namespace glyphset_font
