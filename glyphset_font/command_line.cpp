#include "glyphset_font/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <utility>

#include "glyphset_font/code_page_request.h"
#include "glyphset_font/export_font.h"
#include "glyphset_font/formats/bdf/bdf_writer.h"
#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {
namespace {

const std::map<std::string, Command> commands = {{"convert", Command::Convert},
                                                 {"chart", Command::Chart},
                                                 {"export", Command::Export},
                                                 {"identify", Command::Identify}};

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
    {"--verbose", false, {Command::Convert, Command::Chart, Command::Export}},
    {"--with-8x8", true, {Command::Export}},
    {"--with-8x14", true, {Command::Export}},
    {"--name", true, {Command::Export}},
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

// A code page by its number, with or without "CP" before it: 866, cp866,
// CP866. One the tool has no table for is taken from a CPI only, which
// lays its glyphs out by the number (read_font refuses it for the others).
int parse_code_page(const std::string &text)
{
    std::string digits = text;
    if (digits.size() > 2 && (digits[0] == 'c' || digits[0] == 'C') && (digits[1] == 'p' || digits[1] == 'P'))
        digits.erase(0, 2);
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size() && number > 0 && number <= 0xFFFF)
        return number;
    throw UsageError("--codepage takes one of the code pages " + known_code_page_list() +
                     " (as 866 or CP866), or a CPI's own code page by its number, not \"" + text + "\"");
}

// A list of code pages, as DOS's MODE CON CODEPAGE PREPARE takes them:
// 437,850,852; each once.
std::vector<int> parse_code_pages(const std::string &text)
{
    std::vector<int> numbers;
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        const int number = parse_code_page(text.substr(at, comma - at));
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            throw UsageError("--codepage names code page " + std::to_string(number) + " twice");
        numbers.push_back(number);
        if (comma == std::string::npos)
            return numbers;
        at = comma + 1;
    }
}

std::string extension_of(const std::string &output)
{
    return std::filesystem::path(output).extension().string();
}

// Each format is written under its own name: export picks the format by
// the output's extension, and convert, which writes a raw font, refuses
// the names of export's formats.
void check_output_name(const Invocation &inv)
{
    const std::string extension = extension_of(inv.output);
    const FormatEntry *entry = writer_for_extension(extension, host_writers());
    const bool raw = entry == &format_entry(FontFormat::Raw);
    if (inv.command == Command::Convert && entry != nullptr && !raw)
        throw UsageError("convert writes a raw font of 4,096 bytes, but \"" + inv.output + "\" ends in " + extension +
                         ", the name of a " + entry->name + " file: write that with export");
    if (inv.command != Command::Export && inv.code_pages.size() > 1)
        throw UsageError(std::string(inv.command == Command::Convert ? "convert" : "chart") +
                         " takes one code page; a list of them is for export to a CPI");
    if (inv.command != Command::Export)
        return;
    if (raw)
        throw UsageError("export does not write " + extension + ": convert writes the raw 4,096-byte font");
    if (entry == nullptr)
        throw UsageError("export writes the format its output's name ends in: " + written_extensions(host_writers()) +
                         ", not \"" + inv.output + "\"");
    if (inv.code_pages.size() > 1 && entry->format != FontFormat::Cpi)
        throw UsageError("a list of code pages makes a CPI of them all, but \"" + inv.output +
                         "\" does not end in .cpi");
    if (inv.with_8x8 && entry->format != FontFormat::Cpi)
        throw UsageError("--with-8x8 gives a font of a CPI, but \"" + inv.output + "\" does not end in .cpi");
    // An OpenType font holds the 8x14 font as its second strike.
    if (inv.with_8x14 && !entry->holds_ega_cut)
        throw UsageError("--with-8x14 gives a font of a CPI or an OpenType font's 8x14 strike, but \"" + inv.output +
                         "\" does not end in .cpi, .otb, .ttf or .woff2");
    if (inv.name && entry->format != FontFormat::Bdf && entry->format != FontFormat::OpenType)
        throw UsageError("--name names the family of a BDF or an OpenType font, but \"" + inv.output +
                         "\" does not end in .bdf, .otb, .ttf or .woff2");
}

// A family that a BDF's XLFD holds as it is: printable ASCII, without the
// characters that the XLFD gives a meaning.
std::string parse_name(const std::string &value)
{
    const bool fits =
        !value.empty() && value.find_first_not_of(' ') != std::string::npos &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~' && !xlfd_refuses(c); });
    if (!fits)
        throw UsageError("--name takes printable ASCII, not only spaces, without - * ? , or \", not \"" + value + "\"");
    return value;
}

// `chart` writes PNG: a name that says another format is refused rather
// than given PNG data under it.
void check_chart_name(const std::string &output)
{
    std::string extension = std::filesystem::path(output).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (!extension.empty() && extension != ".png")
        throw UsageError("chart writes a PNG picture, but \"" + output + "\" ends in " +
                         std::filesystem::path(output).extension().string() + ": name it .png");
}

void apply_option(Invocation &inv, const std::string &name, const std::string &value)
{
    if (name == "--codepage") {
        inv.code_pages = parse_code_pages(value);
        inv.code_page = inv.code_pages[0];
        inv.code_page_given = true;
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
    } else if (name == "--verbose") {
        inv.verbose = true;
    } else if (name == "--with-8x8") {
        inv.with_8x8 = value;
    } else if (name == "--with-8x14") {
        inv.with_8x14 = value;
    } else if (name == "--name") {
        inv.name = parse_name(value);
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
        // A lone "-" is a file name; any other argument starting with "-" is
        // an option, known or not.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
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
            throw UsageError(arguments[0] + " has no option " + arg +
                             " (a file name that starts with - goes after --)");
        if (rule->takes_value && !has_value) {
            if (++i == arguments.size())
                throw UsageError(arg + " needs a value");
            value = arguments[i];
        } else if (!rule->takes_value && has_value) {
            throw UsageError(arg + " takes no value");
        }
        apply_option(inv, arg, value);
    }
    const std::size_t files = inv.command == Command::Identify ? 1 : 2;
    if (operands.size() != files)
        throw UsageError(arguments[0] + " takes " + std::to_string(files) +
                         (files == 1 ? " file name" : " file names") + ", not " + std::to_string(operands.size()));
    inv.input = operands[0];
    if (inv.command == Command::Identify)
        return inv;
    inv.output = operands[1];
    if (inv.command == Command::Chart)
        check_chart_name(inv.output);
    check_output_name(inv);
    return inv;
}

} // namespace glyphset_font
