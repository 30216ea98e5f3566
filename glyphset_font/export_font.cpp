#include "glyphset_font/export_font.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/core/fill_font.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/font_report.h"
#include "glyphset_font/formats/opentype/woff2_writer.h"

namespace glyphset_font {
namespace {

std::vector<std::filesystem::path> fill_paths(const Invocation &inv)
{
    return {inv.fill_from.begin(), inv.fill_from.end()};
}

// A font of --with-8x14 or --with-8x8 is told of as the input is: its
// reader's notes, and the codes it lacks in the code page `table`.
void tell_of(const Invocation &inv, const std::string &path, const ConvertedFont &font, const CodePageTable &table)
{
    const std::string prefix = "glyphset-font: " + path + ": ";
    for (const std::string &note : font.notes)
        std::cerr << prefix << "note: " << note << '\n';
    report_codes(prefix, font, table, inv.verbose);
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

// The input's own EGA cut for a CPI's 8x14 font or an OpenType font's
// 14-pixel strike, or nothing, with a note that says why, when its ink
// needs more lines than an EGA shows: the file then holds the 8x16 font
// without it.
std::optional<ConvertedFont> own_ega_cut(const Invocation &inv, const ReadRequest &request,
                                         std::vector<std::string> &notes)
{
    try {
        return convert_filled_font(inv.input, fill_paths(inv), request, inv.place, Cut::Ega);
    } catch (const InputError &error) {
        notes.push_back(std::string(error.what()) + ": the font has no EGA cut");
        return std::nullopt;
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
    tell_of(inv, *inv.with_8x8, font, asked.request().code_page);
    std::array<std::uint8_t, small_font_size> out{};
    for (int code = 0; code < glyph_count; ++code) {
        const auto cell = font.cells.begin() + std::ptrdiff_t(code) * cell_height;
        if (std::any_of(cell + 8, cell + cell_height, [](std::uint8_t b) { return b != 0; }))
            throw InputError(*inv.with_8x8, "its glyphs are more than 8 lines high: --with-8x8 takes an 8x8 font");
        std::copy(cell, cell + 8, out.begin() + std::ptrdiff_t(code) * 8);
    }
    return out;
}

// The family of the font written: --name, else the one the input names,
// else the input's file name without its extensions (a bundled font's
// name in its recipe, as VGA850E).
std::string family_of(const Invocation &inv, const ConvertedFont &font)
{
    if (inv.name)
        return *inv.name;
    if (font.family)
        return *font.family;
    const std::string file = std::filesystem::path(inv.input).filename().string();
    return file.substr(0, file.find('.'));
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
    std::vector<std::string> notes;
    if (entry.holds_ega_cut) {
        // The 8x14 font: the input's EGA cut, or that of --with-8x14, in the same code page.
        const CodePageRequest own(number, true);
        if (inv.cut == Cut::Ega)
            vga = cut_of(inv, inv.input, request, Cut::Vga);
        if (inv.with_8x14) {
            ega = cut_of(inv, *inv.with_8x14, own.request(), Cut::Ega);
            tell_of(inv, *inv.with_8x14, *ega, own.request().code_page);
        } else if (inv.cut == Cut::Ega)
            ega = font;
        else
            ega = own_ega_cut(inv, request, notes);
    }
    if (inv.with_8x8)
        small = small_font(inv, number);
    const FontToWrite to_write{vga ? vga->cells : font.cells,
                               number,
                               table ? &*table : nullptr,
                               ega ? &ega->cells : nullptr,
                               small ? &*small : nullptr,
                               family_of(inv, font),
                               font.bold};
    auto written = entry.write(to_write);
    if (!written && written.error().kind == ErrorKind::UnknownCodePage)
        throw UsageError(inv.output + ": " + written.error().message);
    if (!written)
        throw OutputError(inv.output, written.error().message);
    write_file_atomically(inv.output, written.value().bytes);
    const std::string prefix = "glyphset-font: " + inv.output + ": ";
    notes.insert(notes.end(), written.value().notes.begin(), written.value().notes.end());
    for (const std::string &note : notes)
        std::cerr << prefix << "note: " << note << '\n';
    for (const std::string &warning : written.value().warnings)
        std::cerr << prefix << "warning: " << warning << '\n';
}

} // namespace glyphset_font
