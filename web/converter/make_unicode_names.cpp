// Writes the Unicode names of the characters the page's code pages hold, for
// the editor's map: a JSON object from the code point in hex (4 digits or
// more, upper case) to its name, read from Unicode's own UnicodeData.txt.
// Only those characters, not the whole database.
// Usage: make_unicode_names UnicodeData.txt OUT.json
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "glyphset_font/code_pages.h"
#include "web/converter/write_generated.h"

namespace {

std::set<unsigned> characters_in_code_pages()
{
    std::set<unsigned> characters;
    for (int number : glyphset_font::known_code_pages()) {
        for (auto character : glyphset_font::code_page_table(number)) {
            if (character != 0)
                characters.insert(static_cast<unsigned>(character));
        }
    }
    return characters;
}

std::vector<std::string> fields_of(const std::string &line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ';');)
        fields.push_back(field);
    return fields;
}

// A control character's name is "<control>"; its old name (field 10) says
// more, where there is one.
std::map<unsigned, std::string> names_of(std::istream &data, const std::set<unsigned> &wanted)
{
    std::map<unsigned, std::string> names;
    for (std::string line; std::getline(data, line);) {
        const std::vector<std::string> fields = fields_of(line);
        if (fields.size() < 2)
            continue;
        const unsigned point = static_cast<unsigned>(std::stoul(fields[0], nullptr, 16));
        if (!wanted.contains(point))
            continue;
        std::string name = fields[1];
        if (name.starts_with("<"))
            name = fields.size() > 10 ? fields[10] : "";
        if (!name.empty())
            names[point] = name;
    }
    return names;
}

void write_json(std::ostream &out, const std::map<unsigned, std::string> &names)
{
    out << "{";
    const char *separator = "\n";
    for (const auto &[point, name] : names) {
        std::ostringstream key;
        key << std::hex << std::uppercase << point;
        std::string hex = key.str();
        hex.insert(0, hex.size() < 4 ? 4 - hex.size() : 0, '0');
        out << separator << "\"" << hex << "\": \"" << name << "\"";
        separator = ",\n";
    }
    out << "\n}\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_unicode_names UnicodeData.txt OUT.json\n";
        return 2;
    }
    std::ifstream data(argv[1]);
    if (!data) {
        std::cerr << "make_unicode_names: cannot read " << argv[1] << "\n";
        return 1;
    }
    return glyphset_web::write_generated("make_unicode_names", argv[2], [&](std::ostream &out) {
        write_json(out, names_of(data, characters_in_code_pages()));
    });
}
