#include "name/dos_name.h"

#include <algorithm>
#include <cctype>

#include "name/check_font_name.h"
#include "name/name_refusal.h"

namespace {

const std::string fallback_name = "FONT.FNT";

DosName fallback(const std::string &why)
{
    return {fallback_name, fallback_name, {why + "; it is " + fallback_name + " on the DOS drive"}};
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

bool among(const std::string &name, const std::vector<std::string> &names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

DosName dos_name(const std::string &name, const std::vector<std::string> &devices,
                 const std::vector<std::string> &taken)
{
    const std::string quoted = "'" + name + "'";
    for (char c : std::string("%<>|"))
        if (name.find(c) != std::string::npos)
            return fallback(quoted + " holds " + c + ", which the batch file that runs GLYPHSET cannot pass");
    if (name.find_first_of("\\:") != std::string::npos)
        return fallback(quoted + " would name a directory or a drive on DOS");
    if (check_font_name(name.c_str()) == 0)
        return fallback("GLYPHSET refuses the name " + quoted + " (" +
                        name_refusal(name).value_or("GLYPHSET's name rule refuses it") + ")");
    if (std::count(name.begin(), name.end(), '.') > 1)
        return fallback("DOSBox cannot open a file whose name has two dots, as " + quoted);
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    DosName out{name, "", {}};
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (dot == std::string::npos) {
        extension = "FNT";
        out.notes.push_back("GLYPHSET adds .FNT to a name without a dot: " + name + " is " + upper(name) +
                            ".FNT on the DOS drive");
    } else if (base.size() > 8) {
        out.notes.push_back("DOS reads the first 8 characters of " + name + ": it is " + upper(base.substr(0, 8)) +
                            "." + upper(extension) + " on the DOS drive");
    }
    out.on_drive = upper(base.substr(0, 8) + (extension.empty() ? "" : "." + extension));
    // DOSBox opens a device's name with any extension.
    if (among(upper(base.substr(0, 8)), devices))
        return fallback(out.on_drive + " is a DOS device");
    if (among(out.on_drive, taken))
        return fallback(quoted + " is the name of one of ./try's own files");
    return out;
}
