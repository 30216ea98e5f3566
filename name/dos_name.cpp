#include "name/dos_name.h"

#include <algorithm>
#include <cctype>

#include "name/check_font_name.h"
#include "name/name_refusal.h"

namespace {

constexpr std::size_t dos_base_length = 8;
// The batch file would take % as the start of a parameter, and < > | as
// redirections and pipes.
constexpr std::string_view batch_specials = "%<>|";

std::string upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

// Built piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) of a
// literal added to a temporary string.
std::string quoted(std::string_view name)
{
    std::string out = "\"";
    out += name;
    out += '"';
    return out;
}

bool listed(std::string_view name, std::span<const std::string> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// DOSBox opens a device by its name before the dot, whatever follows it.
const std::string *device_of(std::string_view name, std::span<const std::string> devices)
{
    const std::string base = upper(name.substr(0, name.find('.')));
    const auto found = std::find(devices.begin(), devices.end(), base);
    return found != devices.end() ? &*found : nullptr;
}

// Why the emulated PC's run cannot keep the name, in the order ./try has
// always checked: the batch file, folders and drives, the rule, DOSBox.
std::optional<std::string> run_refusal(std::string_view name, std::span<const std::string> devices)
{
    for (const char c : batch_specials)
        if (name.find(c) != std::string_view::npos)
            return quoted(name) + " holds " + c + ", which the batch file that runs GLYPHSET cannot pass";
    if (name.find_first_of("\\:") != std::string_view::npos)
        return quoted(name) + " would name a folder or a drive on DOS";
    if (auto why = font_file_refusal(name, devices))
        return "GLYPHSET would not take the name " + quoted(name) + ": " + *why;
    if (std::count(name.begin(), name.end(), '.') > 1)
        return "DOSBox cannot open a file whose name has two dots, as " + quoted(name);
    return std::nullopt;
}

} // namespace

std::optional<std::string> font_file_refusal(std::string_view name, std::span<const std::string> devices)
{
    const std::string whole(name);
    if (check_font_name(whole.c_str()) == 0)
        return name_refusal(whole).value_or("GLYPHSET's name rule refuses it");
    if (const std::string *device = device_of(name, devices))
        return *device + " is a DOS device, which DOS opens in place of a file";
    return std::nullopt;
}

DosName make_dos_name(std::string_view name, std::span<const std::string> devices, std::span<const std::string> taken)
{
    const auto fallback = [](const std::string &why) {
        return DosName{std::string(fallback_dos_name),
                       std::string(fallback_dos_name),
                       {why + "; it is " + std::string(fallback_dos_name) + " on the DOS drive"}};
    };
    if (auto why = run_refusal(name, devices))
        return fallback(*why);
    const std::size_t dot = name.find('.');
    const std::string base(name.substr(0, dot));
    DosName kept{std::string(name), "", {}};
    std::string extension;
    if (dot == std::string_view::npos) {
        extension = "FNT";
        kept.notes.push_back("GLYPHSET adds .FNT to a name without a dot: " + std::string(name) + " is " + upper(name) +
                             ".FNT on the DOS drive");
    } else {
        extension = upper(name.substr(dot + 1));
        if (base.size() > dos_base_length)
            kept.notes.push_back("DOS reads the first 8 characters of " + std::string(name) + ": it is " +
                                 upper(base.substr(0, dos_base_length)) + "." + extension + " on the DOS drive");
    }
    kept.on_drive = upper(base.substr(0, dos_base_length)) + (extension.empty() ? "" : "." + extension);
    if (listed(kept.on_drive, taken))
        return fallback(quoted(name) + " is the name of one of the run's own files");
    return kept;
}

std::string dos_name_from(std::string_view source, std::string_view extension)
{
    const std::size_t slash = source.find_last_of("/\\");
    std::string_view stem = slash == std::string_view::npos ? source : source.substr(slash + 1);
    stem = stem.substr(0, stem.find('.'));
    std::string base;
    for (const char c : upper(stem)) {
        const std::string one(1, c);
        if (base.size() < dos_base_length && batch_specials.find(c) == std::string_view::npos &&
            check_name_part(1, one.c_str()) == -1)
            base += c;
    }
    return (base.empty() ? "FONT" : base) + "." + std::string(extension);
}
