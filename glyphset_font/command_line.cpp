#include "glyphset_font/command_line.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "glyphset_font/code_pages.h"

namespace glyphset_font {
namespace {

const std::map<std::string, Command> commands = {
    {"convert", Command::Convert}, {"chart", Command::Chart}, {"export", Command::Export}};

// Which options each command takes, and whether the option takes a value.
struct OptionRule {
    std::string name;
    bool takes_value;
    std::vector<Command> commands;
};
const std::vector<OptionRule> option_rules = {
    {"--codepage", true, {Command::Convert, Command::Chart, Command::Export}},
    {"--place", true, {Command::Convert, Command::Chart, Command::Export}},
    {"--for", true, {Command::Convert, Command::Chart, Command::Export}},
    {"--fill-from", true, {Command::Convert, Command::Chart, Command::Export}},
    {"--scale", true, {Command::Chart}},
    {"--bare", false, {Command::Chart}},
};

// The rule for option `name` if `command` takes that option, else nullptr.
const OptionRule *rule_for(const std::string &name, Command command)
{
    const auto found =
        std::find_if(option_rules.begin(), option_rules.end(), [&](const OptionRule &r) { return r.name == name; });
    if (found == option_rules.end())
        return nullptr;
    const OptionRule &rule = *found;
    const bool taken = std::find(rule.commands.begin(), rule.commands.end(), command) != rule.commands.end();
    return taken ? &rule : nullptr;
}

int parse_number(const std::string &option, const std::string &text, int lowest, int highest)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        throw UsageError(option + " takes a number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                         ", not \"" + text + "\"");
    return value;
}

void apply_option(Invocation &inv, const std::string &name, const std::string &value)
{
    if (name == "--codepage") {
        const int number = parse_number(name, value, 0, 99999);
        auto known = known_code_pages();
        if (std::find(known.begin(), known.end(), number) == known.end())
            throw UsageError(UnknownCodePage(number).what());
        inv.code_page = number;
    } else if (name == "--place") {
        if (value == "top")
            inv.place = Place::Top;
        else if (value == "centre" || value == "center")
            inv.place = Place::Centre;
        else
            throw UsageError("--place takes top or centre, not \"" + value + "\"");
    } else if (name == "--for") {
        if (value == "vga")
            inv.cut = Cut::Vga;
        else if (value == "ega")
            inv.cut = Cut::Ega;
        else
            throw UsageError("--for takes vga or ega, not \"" + value + "\"");
    } else if (name == "--fill-from") {
        inv.fill_from.push_back(value);
    } else if (name == "--scale") {
        inv.scale = parse_number(name, value, 1, 32);
    } else if (name == "--bare") {
        inv.bare = true;
    }
}

} // namespace

Invocation parse_command_line(const std::vector<std::string> &arguments)
{
    Invocation inv;
    if (arguments.empty())
        throw UsageError("no command given");
    if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
        if (arguments.size() > 1 && commands.count(arguments[1]) != 0)
            inv.help_for = commands.at(arguments[1]);
        return inv;
    }
    auto command = commands.find(arguments[0]);
    if (command == commands.end())
        throw UsageError("unknown command \"" + arguments[0] + "\"");
    inv.command = command->second;

    std::vector<std::string> operands;
    bool options_ended = false; // after "--", every argument is a file name
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string arg = arguments[i];
        if (!options_ended && arg == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && (arg == "--help" || arg == "-h")) {
            inv.help_for = inv.command;
            inv.command = Command::Help;
            return inv;
        }
        if (options_ended || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            operands.push_back(arg);
            continue;
        }
        std::string value;
        bool has_value = false;
        if (auto equals = arg.find('='); equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
            has_value = true;
        }
        const OptionRule *rule = rule_for(arg, inv.command);
        if (rule == nullptr)
            throw UsageError(arguments[0] + " has no option " + arg);
        if (rule->takes_value && !has_value) {
            if (++i == arguments.size())
                throw UsageError(arg + " needs a value");
            value = arguments[i];
        } else if (!rule->takes_value && has_value) {
            throw UsageError(arg + " takes no value");
        }
        apply_option(inv, arg, value);
    }
    if (operands.size() != 2)
        throw UsageError(arguments[0] + " takes 2 file names, not " + std::to_string(operands.size()));
    inv.input = operands[0];
    inv.output = operands[1];
    return inv;
}

namespace {

std::string general_help()
{
    return "Usage: glyphset-font COMMAND ARGUMENTS...\n"
           "Makes and shows fonts for GLYPHSET: 256 glyphs of 8x16, 4,096 bytes.\n\n"
           "Commands:\n"
           "  convert INPUT OUTPUT       make a GLYPHSET font from a PSF, Unifont hex, BDF,\n"
           "                             PCF, Windows FON/FNT or raw font (gzip too)\n"
           "  chart FONT OUTPUT.png      draw the 256 glyphs as a 16 x 16 grid\n"
           "  export FONT OUTPUT.psf     write a PSF2 for the Linux console\n\n"
           "glyphset-font COMMAND --help (-h) tells more; glyphset-font --version (-V)\n"
           "prints the version. After --, every argument is a file name. Exit status:\n"
           "0 done, 1 bad input, 2 a command line that cannot be run.\n";
}

} // namespace

std::string help_text(std::optional<Command> command)
{
    const std::string code_pages = "  --codepage CP  the code page to lay the font out in: 437 (the default), 737,\n"
                                   "                 775, 850, 852, 857, 860, 861, 863, 865 or 866\n";
    const std::string place = "  --place top|centre\n"
                              "                 where glyphs shorter than 16 lines go in the cell (default:\n"
                              "                 the baseline when the font gives one, otherwise centre)\n"
                              "  --for vga|ega  the adapter to cut the font for (default vga); for ega every\n"
                              "                 glyph lies in lines 0-13, the 14 an EGA shows, and a font\n"
                              "                 whose ink spans more lines is refused\n"
                              "  --fill-from FONT\n"
                              "                 take the codes the font lacks (no glyph, or one too wide)\n"
                              "                 from FONT; repeat it for more fonts, first one first\n";
    if (!command)
        return general_help();
    switch (*command) {
    case Command::Convert:
        return "Usage: glyphset-font convert INPUT OUTPUT [--codepage CP] [--place top|centre]\n"
               "                             [--for vga|ega] [--fill-from FONT]...\n"
               "Writes OUTPUT, a raw font of 4,096 bytes. INPUT's format is recognised by its\n"
               "content. A font that names the character of each glyph is laid out in the code\n"
               "page; one that does not keeps glyph i at code i. Codes whose character the font\n"
               "lacks are left blank and listed in a warning.\n\n" +
               code_pages + place;
    case Command::Chart:
        return "Usage: glyphset-font chart FONT OUTPUT.png [--scale N] [--bare] [--codepage CP]\n"
               "                           [--place top|centre] [--for vga|ega]\n"
               "                           [--fill-from FONT]...\n"
               "Draws FONT's 256 glyphs as a 16 x 16 grid, code c at column c mod 16 and row\n"
               "c div 16, with the rows and columns labelled in hex. FONT is any font convert\n"
               "reads.\n\n"
               "  --scale N      each font pixel becomes N x N picture pixels (1 to 32)\n"
               "  --bare         only the glyphs: exactly 128N x 256N pixels, black on white\n" +
               code_pages + place;
    case Command::Export:
        return "Usage: glyphset-font export FONT OUTPUT.psf [--codepage CP] [--place top|centre]\n"
               "                            [--for vga|ega] [--fill-from FONT]...\n"
               "Writes FONT as a PSF2 with a Unicode table for the code page, for the Linux\n"
               "console. FONT is any font convert reads; converting OUTPUT.psf back\n"
               "with the same code page gives the same 4,096 bytes.\n\n" +
               code_pages + place;
    case Command::Help:
        break;
    }
    return general_help();
}

} // namespace glyphset_font
