#include "glyphset_font/tool_main.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/chart.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/fill_font.h"
#include "glyphset_font/export_font.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/font_report.h"
#include "glyphset_font/identify.h"
#include "glyphset_font/output_name.h"
#include "glyphset_font/png_file.h"
#include "glyphset_font/version.h"
#include "name/name_refusal.h"

namespace {

using namespace glyphset_font;

constexpr int exit_done = 0, exit_bad_input = 1, exit_usage = 2, exit_unknown_format = 3;

// A font that names no characters (a raw .FNT, a PSF without a table)
// keeps glyph i at code i. What the code page still does depends on the
// command: export names the glyphs' characters by it, and --fill-from
// fonts are laid out in it.
std::optional<std::string> keeps_order_note(const Invocation &inv)
{
    const std::string kept = "the font names no characters, so it keeps its order (glyph i at code i)";
    const std::string page = "code page " + std::to_string(inv.code_page);
    const FormatEntry *written = writer_for_extension(std::filesystem::path(inv.output).extension().string());
    if (inv.command == Command::Export && written != nullptr && written->names_glyphs != nullptr)
        return kept + "; " + written->names_glyphs + " as " + page + "'s" +
               (inv.code_page_given ? "" : ", the default: --codepage CP names the code page it was made for");
    if (!inv.code_page_given)
        return std::nullopt;
    if (!inv.fill_from.empty())
        return kept + ": --codepage lays out only the --fill-from fonts in " + page;
    return kept + " whatever --codepage says";
}

// What the user must know about the result, one line each on stderr.
void report(const Invocation &inv, const ConvertedFont &font, const CodePageTable &code_page)
{
    const std::string prefix = "glyphset-font: " + inv.input + ": ";
    for (const std::string &note : font.notes)
        std::cerr << prefix << "note: " << note << '\n';
    for (const std::string &detail : font.details)
        if (inv.verbose)
            std::cerr << prefix << detail << '\n';
    if (font.keeps_order && font.unknown_charset)
        std::cerr << prefix << "warning: its character set " << *font.unknown_charset
                  << " is not one the tool knows: its glyphs stay in their own order (glyph i at code i), not "
                     "in code page "
                  << inv.code_page << '\n';
    else if (font.keeps_order)
        if (auto note = keeps_order_note(inv))
            std::cerr << prefix << "note: " << *note << '\n';
    report_codes(prefix, font, code_page, inv.verbose);
}

// A font GLYPHSET would refuse by its name is still written, with the
// name it would take.
void check_output_name(const std::string &output)
{
    const std::string name = std::filesystem::path(output).filename().string();
    if (auto why = name_refusal(name))
        std::cerr << "glyphset-font: " << output << ": warning: GLYPHSET does not take the name \"" << name << "\" ("
                  << *why << "); a name it takes: " << nearest_glyphset_name(name).value_or("FONT.FNT") << '\n';
}

int run(const Invocation &inv)
{
    if (inv.command == Command::Help) {
        std::cout << help_text(inv.help_for);
        return exit_done;
    }
    if (inv.command == Command::Identify) {
        std::cout << identify_file(inv.input) << '\n';
        return exit_done;
    }
    if (const CodePageList list = cpi_code_pages(inv); list.numbers.size() > 1) {
        export_code_pages(inv, list);
        return exit_done;
    }
    const CodePageRequest asked(inv.code_page, inv.code_page_given);
    const CodePageTable &code_page = asked.request().code_page;
    const ConvertedFont font =
        convert_filled_font(inv.input, std::vector<std::filesystem::path>(inv.fill_from.begin(), inv.fill_from.end()),
                            asked.request(), inv.place, inv.cut);
    switch (inv.command) {
    case Command::Convert:
        write_file_atomically(inv.output, format_entry(FontFormat::Raw).write({font.cells}).value().bytes);
        check_output_name(inv.output);
        break;
    case Command::Chart:
        write_png(inv.output, draw_chart(font.cells, {inv.scale, inv.bare}));
        break;
    case Command::Export:
        export_font(inv, font, asked.request());
        break;
    case Command::Help:
    case Command::Identify:
        break;
    }
    report(inv, font, code_page);
    return exit_done;
}

} // namespace

namespace glyphset_font {

int tool_main(const std::vector<std::string> &arguments)
{
    if (asks_for_version(arguments)) {
        std::cout << version_text();
        return exit_done;
    }
    try {
        return run(parse_command_line(arguments));
    } catch (const UsageError &error) {
        std::cerr << "glyphset-font: " << error.what() << "\nTry 'glyphset-font --help'.\n";
        return exit_usage;
    } catch (const UnknownFormatError &error) {
        std::cerr << "glyphset-font: " << error.what() << '\n';
        return exit_unknown_format;
    } catch (const std::exception &error) { // InputError and OutputError name the file
        std::cerr << "glyphset-font: " << error.what() << '\n';
        return exit_bad_input;
    }
}

} // namespace glyphset_font
