#pragma once
// The command line of glyphset-font: its commands, options and help.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "glyphset_font/core/converted_font.h"

namespace glyphset_font {

// A command line that cannot be run as typed; the tool exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Command { Help, Convert, Chart, Export, Identify };

struct Invocation {
    Command command = Command::Help;
    std::optional<Command> help_for; // `COMMAND --help`
    std::string input, output;       // identify has no output
    int code_page = 437;
    bool code_page_given = false; // --codepage was on the command line
    std::vector<int> code_pages;  // export to a CPI: the code pages of --codepage 437,850,852, in order
    Place place = Place::Default;
    Cut cut = Cut::Vga;
    std::vector<std::string> fill_from;   // --fill-from, in the order given
    std::optional<std::string> with_8x8;  // export to a CPI: the source of its 8x8 font
    std::optional<std::string> with_8x14; // export to a CPI: the source of its 8x14 font, not FONT's EGA cut
    std::optional<std::string> name;      // export to a BDF: the family it names, not the input's
    int scale = 3;                        // readable labels on a screen
    bool bare = false;
    bool verbose = false;
};

Invocation parse_command_line(const std::vector<std::string> &arguments); // throws UsageError

// The help text, from help_text.cpp.
std::string help_text(std::optional<Command> command);

} // namespace glyphset_font
