#include "glyphset_font/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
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
    {"--verbose", false, {Command::Convert, Command::Chart, Command::Export}},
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

// A code page by its number, with or without "CP" before it: 866, cp866, CP866.
int parse_code_page(const std::string &text)
{
    std::string digits = text;
    if (digits.size() > 2 && (digits[0] == 'c' || digits[0] == 'C') && (digits[1] == 'p' || digits[1] == 'P'))
        digits.erase(0, 2);
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    auto known = known_code_pages();
    if (error == std::errc() && end == digits.data() + digits.size() &&
        std::find(known.begin(), known.end(), number) != known.end())
        return number;
    throw UsageError("--codepage takes one of the code pages " + known_code_page_list() + " (as 866 or CP866), not \"" +
                     text + "\"");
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
        inv.code_page = parse_code_page(value);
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
    if (operands.size() != 2)
        throw UsageError(arguments[0] + " takes 2 file names, not " + std::to_string(operands.size()));
    inv.input = operands[0];
    inv.output = operands[1];
    if (inv.command == Command::Chart)
        check_chart_name(inv.output);
    return inv;
}

} // namespace glyphset_font
