// glyphset-font: converts fonts for GLYPHSET, draws charts of them and
// exports them for the Linux console.
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/chart.h"
#include "glyphset_font/code_pages.h"
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/psf2_export.h"
#include "glyphset_font/fill_font.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/png_file.h"
#include "glyphset_font/version.h"

namespace {

using namespace glyphset_font;

constexpr int exit_done = 0, exit_bad_input = 1, exit_usage = 2;

void warn_missing(const std::string &input, const std::vector<int> &codes)
{
    if (codes.empty())
        return;
    std::ostringstream line;
    line << "glyphset-font: " << input << ": " << codes.size() << (codes.size() == 1 ? " code has" : " codes have")
         << " no glyph:" << std::hex << std::uppercase << std::setfill('0');
    for (int code : codes)
        line << ' ' << std::setw(2) << code << 'h';
    std::cerr << line.str() << '\n';
}

int run(const Invocation &inv)
{
    if (inv.command == Command::Help) {
        std::cout << help_text(inv.help_for);
        return exit_done;
    }
    const CodePageTable code_page = code_page_table(inv.code_page);
    const ConvertedFont font =
        convert_filled_font(inv.input, std::vector<std::filesystem::path>(inv.fill_from.begin(), inv.fill_from.end()),
                            code_page, inv.place, inv.cut);
    switch (inv.command) {
    case Command::Convert:
        write_file_atomically(inv.output, font.cells);
        break;
    case Command::Chart:
        write_png(inv.output, draw_chart(font.cells, {inv.scale, inv.bare}));
        break;
    case Command::Export:
        write_file_atomically(inv.output, psf2_with_table(font.cells, code_page));
        break;
    case Command::Help:
        break;
    }
    warn_missing(inv.input, font.missing_codes);
    return exit_done;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (asks_for_version(arguments)) {
        std::cout << version_text();
        return exit_done;
    }
    try {
        return run(parse_command_line(arguments));
    } catch (const UsageError &error) {
        std::cerr << "glyphset-font: " << error.what() << "\nTry 'glyphset-font --help'.\n";
        return exit_usage;
    } catch (const std::exception &error) { // InputError and OutputError name the file
        std::cerr << "glyphset-font: " << error.what() << '\n';
        return exit_bad_input;
    }
}
