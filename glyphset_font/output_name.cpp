#include "glyphset_font/output_name.h"

#include <cctype>

#include "name/check_font_name.h"

namespace glyphset_font {
namespace {

// The characters of `part` that the rule allows in a name, upper case, at
// most `longest` of them.
std::string allowed_part(const std::string &part, std::size_t longest)
{
    std::string out;
    for (char c : part) {
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (out.size() < longest && upper != '.' && check_name_part(1, &upper) != 0)
            out += upper;
    }
    return out;
}

} // namespace

std::optional<std::string> nearest_glyphset_name(const std::string &file_name)
{
    if (check_font_name(file_name.c_str()) != 0)
        return std::nullopt;
    const auto dot = file_name.rfind('.');
    const std::string stem = allowed_part(file_name.substr(0, dot), 8);
    const std::string extension = dot == std::string::npos ? "FNT" : allowed_part(file_name.substr(dot + 1), 3);
    std::string name = (stem.size() >= 2 ? stem : "FONT") + "." + (extension.empty() ? "FNT" : extension);
    if (check_font_name(name.c_str()) == 0)
        name = "FONT.FNT";
    return name;
}

} // namespace glyphset_font
