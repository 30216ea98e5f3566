#include "glyphset_font/formats/bdf/bdf_code_page.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "glyphset_font/formats/bdf/bdf_glyph_check.h"
#include "glyphset_font/formats/bdf/bdf_scan.h"
#include "glyphset_font/formats/bdf/bdf_writer.h"
#include "glyphset_font/formats/freetype/freetype_font.h"

namespace glyphset_font {
namespace {

constexpr std::string_view unencoded = "\nENCODING -1 ";

std::string_view text_of(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// The number whose digits begin at `at`, when digits stand there.
std::optional<int> number_at(std::string_view text, std::size_t at)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at)
        return std::nullopt;
    return value;
}

// The code page the BDF's properties name; they come before its glyphs.
std::optional<int> code_page_property(std::string_view text)
{
    const std::size_t end = text.find("\nENDPROPERTIES");
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string key = std::string("\n") + bdf_code_page_property + " ";
    const std::size_t at = text.substr(0, end).find(key);
    return at == std::string_view::npos ? std::nullopt : number_at(text, at + key.size());
}

// The BDF with each unencoded glyph of code n encoded as U+F000+n; `codes`
// marks the codes so named. The number after ENCODING -1 is U+F000+n, as
// the tool writes it, or n itself.
std::vector<std::uint8_t> number_unencoded(std::string_view text, std::array<bool, glyph_count> &codes)
{
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(unencoded); at != std::string_view::npos; at = text.find(unencoded, at + 1)) {
        const std::size_t digits = at + unencoded.size();
        auto code = number_at(text, digits);
        if (code && *code >= int(direct_to_font(0)))
            *code -= int(direct_to_font(0));
        if (!code || *code < 0 || *code >= glyph_count)
            continue;
        codes[std::size_t(*code)] = true;
        const std::string line = "\nENCODING " + std::to_string(direct_to_font(*code));
        out.insert(out.end(), text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(at));
        out.insert(out.end(), line.begin(), line.end());
        from = digits;
        while (from < text.size() && text[from] >= '0' && text[from] <= '9')
            ++from;
    }
    out.insert(out.end(), text.begin() + std::ptrdiff_t(from), text.end());
    return out;
}

} // namespace

// The BDF `bytes` (the file read, or that file with its codes numbered),
// or the scan's cut of it, through `freetype` (the FreeType file of
// `bytes`), once the damage check passes
// the file: the scan makes the check's tests as it goes, and the check
// reads the file only when the scan cannot vouch for each glyph.
Result<SourceFont> BdfFile::read_checked(std::span<const std::uint8_t> bytes, FreeTypeFile &freetype,
                                         const ReadRequest &request)
{
    const WantedGlyphs wanted = wanted_bdf_glyphs(bytes, request.code_page);
    if (!wanted.undamaged) {
        if (!damage_)
            damage_ = bdf_glyph_damage(bytes_);
        if (*damage_)
            return **damage_;
    }
    return freetype.read(wanted.bytes, request);
}

Result<SourceFont> BdfFile::read(const ReadRequest &request)
{
    const std::string_view text = text_of(bytes_);
    const std::optional<int> code_page = code_page_property(text);
    if (!code_page || text.find(unencoded) == std::string_view::npos)
        return read_checked(bytes_, whole_, request);
    if (*code_page != request.code_page_number) {
        auto font = read_checked(bytes_, whole_, request);
        if (font)
            font.value().notes.push_back("its glyphs without a Unicode character are for code page " +
                                         std::to_string(*code_page) + ", not " +
                                         std::to_string(request.code_page_number) + ": they are left out");
        return font;
    }
    std::array<bool, glyph_count> codes{};
    const std::vector<std::uint8_t> numbered = number_unencoded(text, codes);
    CodePageTable wanted = request.code_page;
    for (int code = 0; code < glyph_count; ++code)
        if (codes[std::size_t(code)])
            wanted[std::size_t(code)] = direct_to_font(code);
    FreeTypeFile freetype(numbered);
    auto font = read_checked(
        numbered, freetype,
        ReadRequest{wanted, request.code_page_number, request.code_page_given, request.code_page_known, request.lines});
    if (font)
        font.value().direct_entries = true;
    return font;
}

Result<SourceFont> read_bdf_font(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    return BdfFile(bytes).read(request);
}

} // namespace glyphset_font
