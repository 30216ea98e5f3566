#include "glyphset_font/export_font.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/fill_font.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/formats/opentype/woff2_writer.h"

namespace glyphset_font {
namespace {

std::vector<std::filesystem::path> fill_paths(const Invocation &inv)
{
    return {inv.fill_from.begin(), inv.fill_from.end()};
}

// The font of `path` cut for `cut`, filled as the input is.
ConvertedFont cut_of(const Invocation &inv, const std::string &path, const ReadRequest &request, Cut cut)
{
    try {
        return convert_filled_font(path, fill_paths(inv), request, inv.place, cut);
    } catch (const InputError &error) {
        if (cut != Cut::Ega)
            throw;
        throw std::runtime_error(std::string(error.what()) +
                                 " (a CPI holds the EGA cut as its 8x14 font; --with-8x14 FONT gives another)");
    }
}

// The 8x8 font of --with-8x8: a font of 8 lines or fewer, at the top of
// its cells, in the code page of the font written.
std::array<std::uint8_t, small_font_size> small_font(const Invocation &inv, int code_page)
{
    const CodePageRequest asked(code_page, true);
    ReadRequest request = asked.request();
    request.lines = 8;
    const ConvertedFont font = convert_font_file(*inv.with_8x8, request, Place::Top);
    std::array<std::uint8_t, small_font_size> out{};
    for (int code = 0; code < glyph_count; ++code) {
        const auto cell = font.cells.begin() + std::ptrdiff_t(code) * cell_height;
        if (std::any_of(cell + 8, cell + cell_height, [](std::uint8_t b) { return b != 0; }))
            throw InputError(*inv.with_8x8, "its glyphs are more than 8 lines high: --with-8x8 takes an 8x8 font");
        std::copy(cell, cell + 8, out.begin() + std::ptrdiff_t(code) * 8);
    }
    return out;
}

// An OpenType font's second strike: the EGA cut where the font has one.
std::optional<ConvertedFont> strike_of_ega_cut(const Invocation &inv, const ReadRequest &request)
{
    try {
        return convert_filled_font(inv.input, fill_paths(inv), request, inv.place, Cut::Ega);
    } catch (const InputError &) {
        return std::nullopt; // its ink needs more than 14 lines: the 8x16 strike alone
    }
}

const FormatEntry *const host_table[] = {&woff2_format};

} // namespace

std::span<const FormatEntry *const> host_writers()
{
    return host_table;
}

void export_font(const Invocation &inv, const ConvertedFont &font, const ReadRequest &request)
{
    const FormatEntry &entry =
        *writer_for_extension(std::filesystem::path(inv.output).extension().string(), host_writers());
    // The code page of a CPI read is the file's own, asked or not.
    const int number = font.code_page.value_or(inv.code_page);
    const std::optional<CodePageTable> table = known_code_page_table(number);
    std::optional<ConvertedFont> vga, ega;
    std::optional<std::array<std::uint8_t, small_font_size>> small;
    if (entry.holds_ega_cut) {
        // The 8x14 font: the input's EGA cut, or that of --with-8x14, in the same code page.
        const CodePageRequest own(number, true);
        if (inv.cut == Cut::Ega)
            vga = cut_of(inv, inv.input, request, Cut::Vga);
        if (inv.with_8x14)
            ega = cut_of(inv, *inv.with_8x14, own.request(), Cut::Ega);
        else if (inv.cut == Cut::Ega)
            ega = font;
        else
            ega = entry.format == FontFormat::Cpi ? cut_of(inv, inv.input, request, Cut::Ega)
                                                  : strike_of_ega_cut(inv, request);
    }
    if (inv.with_8x8)
        small = small_font(inv, number);
    const FontToWrite to_write{vga ? vga->cells : font.cells, number, table ? &*table : nullptr,
                               ega ? &ega->cells : nullptr, small ? &*small : nullptr};
    auto written = entry.write(to_write);
    if (!written && written.error().kind == ErrorKind::UnknownCodePage)
        throw UsageError(inv.output + ": " + written.error().message);
    if (!written)
        throw OutputError(inv.output, written.error().message);
    write_file_atomically(inv.output, written.value().bytes);
    const std::string prefix = "glyphset-font: " + inv.output + ": ";
    for (const std::string &note : written.value().notes)
        std::cerr << prefix << "note: " << note << '\n';
    for (const std::string &warning : written.value().warnings)
        std::cerr << prefix << "warning: " << warning << '\n';
}

} // namespace glyphset_font
