#include "glyphset_font/export_font.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/core/fill_font.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/font_report.h"
#include "glyphset_font/formats/cpi/cpi_layout.h"
#include "glyphset_font/formats/cpi/cpi_writer.h"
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

// The 8x8 font of --with-8x8 (or of a CPI kept whole): a font of 8 lines
// or fewer, at the top of its cells, in the code page of the font written.
std::array<std::uint8_t, small_font_size> small_font(const Invocation &inv, const std::string &path, int code_page)
{
    const CodePageRequest asked(code_page, true);
    ReadRequest request = asked.request();
    request.lines = 8;
    const ConvertedFont font = convert_font_file(path, request, Place::Top);
    tell_of(inv, path, font, asked.request().code_page);
    std::array<std::uint8_t, small_font_size> out{};
    for (int code = 0; code < glyph_count; ++code) {
        const auto cell = font.cells.begin() + std::ptrdiff_t(code) * cell_height;
        if (std::any_of(cell + 8, cell + cell_height, [](std::uint8_t b) { return b != 0; }))
            throw InputError(path, "its glyphs are more than 8 lines high: --with-8x8 takes an 8x8 font");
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

// A code page's fonts as a CPI or an OpenType font holds them: the 8x16
// (the VGA cut of an input cut for the EGA), the 8x14 and the 8x8.
struct PageFonts {
    std::optional<ConvertedFont> vga, ega;
    std::optional<std::array<std::uint8_t, small_font_size>> small;
};

// `font` is the input converted by `request` in code page `number`;
// `small_from` the file of its 8x8, if any.
PageFonts page_fonts(const Invocation &inv, const ConvertedFont &font, const ReadRequest &request, int number,
                     const std::optional<std::string> &small_from, std::vector<std::string> &notes)
{
    PageFonts out;
    // The 8x14 font: the input's EGA cut, or that of --with-8x14, in the same code page.
    const CodePageRequest own(number, true);
    if (inv.cut == Cut::Ega)
        out.vga = cut_of(inv, inv.input, request, Cut::Vga);
    if (inv.with_8x14) {
        out.ega = cut_of(inv, *inv.with_8x14, own.request(), Cut::Ega);
        tell_of(inv, *inv.with_8x14, *out.ega, own.request().code_page);
    } else if (inv.cut == Cut::Ega)
        out.ega = font;
    else
        out.ega = own_ega_cut(inv, request, notes);
    if (small_from)
        out.small = small_font(inv, *small_from, number);
    return out;
}

void tell_written(const Invocation &inv, std::vector<std::string> notes, const WrittenFont &written)
{
    const std::string prefix = "glyphset-font: " + inv.output + ": ";
    notes.insert(notes.end(), written.notes.begin(), written.notes.end());
    // Code pages cut alike say so once.
    for (auto note = notes.begin(); note != notes.end(); ++note)
        if (std::find(notes.begin(), note, *note) == note)
            std::cerr << prefix << "note: " << *note << '\n';
    for (const std::string &warning : written.warnings)
        std::cerr << prefix << "warning: " << warning << '\n';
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
    std::vector<std::string> notes;
    PageFonts sizes;
    if (entry.holds_ega_cut)
        sizes = page_fonts(inv, font, request, number, inv.with_8x8, notes);
    else if (inv.with_8x8)
        sizes.small = small_font(inv, *inv.with_8x8, number);
    const FontToWrite to_write{sizes.vga ? sizes.vga->cells : font.cells,
                               number,
                               table ? &*table : nullptr,
                               sizes.ega ? &sizes.ega->cells : nullptr,
                               sizes.small ? &*sizes.small : nullptr,
                               family_of(inv, font),
                               font.bold};
    auto written = entry.write(to_write);
    if (!written && written.error().kind == ErrorKind::UnknownCodePage)
        throw UsageError(inv.output + ": " + written.error().message);
    if (!written)
        throw OutputError(inv.output, written.error().message);
    write_file_atomically(inv.output, written.value().bytes);
    tell_written(inv, notes, written.value());
}

void export_code_pages(const Invocation &inv, const CodePageList &list)
{
    std::vector<PageFonts> sizes;
    std::vector<ConvertedFont> fonts;
    std::vector<std::string> notes;
    for (const int number : list.numbers) {
        const CodePageRequest asked(number, true);
        fonts.push_back(convert_filled_font(inv.input, fill_paths(inv), asked.request(), inv.place, inv.cut));
        tell_of(inv, inv.input + ": code page " + std::to_string(number), fonts.back(), asked.request().code_page);
        const bool own_small = std::find(list.own_small.begin(), list.own_small.end(), number) != list.own_small.end();
        sizes.push_back(page_fonts(inv, fonts.back(), asked.request(), number,
                                   own_small ? std::optional(inv.input) : inv.with_8x8, notes));
    }
    std::vector<CpiPageToWrite> pages;
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        const PageFonts &page = sizes[k];
        pages.push_back({list.numbers[k], page.vga ? &page.vga->cells : &fonts[k].cells,
                         page.ega ? &page.ega->cells : nullptr, page.small ? &*page.small : nullptr});
    }
    auto written = write_cpi_pages(pages);
    if (!written)
        throw OutputError(inv.output, written.error().message);
    write_file_atomically(inv.output, written.value().bytes);
    tell_written(inv, notes, written.value());
}

CodePageList cpi_code_pages(const Invocation &inv)
{
    CodePageList list{inv.code_pages, {}};
    const FormatEntry *entry = writer_for_extension(std::filesystem::path(inv.output).extension().string());
    if (inv.command != Command::Export || entry == nullptr || entry->format != FontFormat::Cpi || inv.code_page_given)
        return list;
    // A CPI of several code pages, written again whole: each code page with the sizes it holds.
    const InputBytes input = read_input_file(inv.input);
    const std::span<const std::uint8_t> bytes = input.bytes();
    const FormatEntry *format = detect_format(bytes);
    if (format == nullptr || format->format != FontFormat::Cpi)
        return list;
    auto layout = read_cpi_layout(bytes);
    if (!layout)
        return list; // the reader says what is wrong
    for (const CpiCodePage &page : layout.value().code_pages) {
        if (!page.screen || std::find(list.numbers.begin(), list.numbers.end(), page.number) != list.numbers.end())
            continue;
        list.numbers.push_back(page.number);
        if (std::any_of(page.fonts.begin(), page.fonts.end(), [](const CpiFont &f) { return f.height == 8; }))
            list.own_small.push_back(page.number);
    }
    return list;
}

} // namespace glyphset_font
