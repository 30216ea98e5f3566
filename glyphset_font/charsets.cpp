#include "glyphset_font/charsets.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "glyphset_font/code_pages.h"
#include "glyphset_font/x11_encoding_file.h"

namespace glyphset_font {
namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool starts_with(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

// The characters of an X11 set by its name, through iconv or else the
// encoding files, looked up once a run.
std::optional<CodePageTable> x11_set_characters(const std::string &name)
{
    static std::map<std::string, std::optional<CodePageTable>> known;
    if (auto found = known.find(name); found != known.end())
        return found->second;
    std::optional<CodePageTable> table;
    if (auto iconv_name = iconv_name_of_x11(name))
        table = byte_characters(*iconv_name);
    if (!table)
        table = x11_encoding_characters(name);
    return known.emplace(name, table).first->second;
}

// A font of a DOS code page draws the PC's symbols at the control codes:
// IBM's code pages, and the Cyrillic ones made for DOS (RUSCII, MIK),
// whose X11 names follow no rule.
bool draws_pc_symbols(const std::string &set_name)
{
    return starts_with(set_name, "ibm-cp") || set_name == "ukrainian-ruscii" || set_name == "bulgarian-mik";
}

} // namespace

std::optional<std::string> iconv_name_of_x11(const std::string &x11_name)
{
    // Names whose iconv name follows no rule below.
    static const std::map<std::string, std::string> names = {
        {"iso646.1991-irv", "ASCII"},     {"ascii-0", "ASCII"},         {"ukrainian-ruscii", "RUSCII"},
        {"paratype-pt154", "PT154"},      {"bulgarian-mik", "MIK"},     {"armscii-8", "ARMSCII-8"},
        {"tis620-0", "TIS-620"},          {"tis620.2529-1", "TIS-620"}, {"tis620.2533-0", "TIS-620"},
        {"jisx0201.1976-0", "JIS_X0201"}, {"koi8-1", "KOI8"},           {"microsoft-win3.1", "CP1252"},
        {"iso8859-6.8x", "ISO-8859-6"},   {"dec-mcs", "DEC-MCS"},
    };
    if (auto found = names.find(x11_name); found != names.end())
        return found->second;
    // iso8859-N, koi8-X, microsoft-cpN and ibm-cpN map by rule.
    const auto dash = x11_name.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const std::string registry = x11_name.substr(0, dash), encoding = x11_name.substr(dash + 1);
    std::string upper = encoding;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (registry == "iso8859")
        return "ISO-8859-" + upper;
    if (registry == "koi8")
        return "KOI8-" + upper;
    if (registry == "microsoft" && starts_with(encoding, "cp"))
        return upper;
    if (registry == "ibm" && starts_with(encoding, "cp"))
        return "IBM" + upper.substr(2);
    return std::nullopt;
}

Charset x11_charset(const std::string &registry, const std::string &encoding, const std::string &family)
{
    Charset set;
    set.name = lower(registry) + "-" + lower(encoding);
    if (set.name == "iso10646-1" || set.name == "iso8859-1") {
        set.unicode = true;
        return set;
    }
    // X11 calls Adobe's Symbol set "fontspecific" in the Symbol fonts.
    const std::string file_name =
        set.name == "adobe-fontspecific" && lower(family) == "symbol" ? "adobe-symbol" : set.name;
    set.of_byte = x11_set_characters(file_name);
    if (set.of_byte && draws_pc_symbols(set.name))
        set.of_byte = with_pc_symbols(*set.of_byte);
    return set;
}

Charset windows_charset(int charset)
{
    Charset set;
    set.name = "Windows charset " + std::to_string(charset);
    constexpr int oem_charset = 255; // the machine's own code page: for these fonts, a PC's 437
    if (charset == oem_charset) {
        set.of_byte = code_page_table(437);
        return set;
    }
    // The charset numbers of the FNT header and the code page each stands for.
    static const std::map<int, std::string> names = {
        {0, "CP1252"},   {77, "MACINTOSH"}, {128, "SHIFT_JIS"}, {129, "CP949"},  {130, "JOHAB"},  {134, "GBK"},
        {136, "BIG5"},   {161, "CP1253"},   {162, "CP1254"},    {163, "CP1258"}, {177, "CP1255"}, {178, "CP1256"},
        {186, "CP1257"}, {204, "CP1251"},   {222, "CP874"},     {238, "CP1250"},
    };
    if (auto found = names.find(charset); found != names.end())
        set.of_byte = byte_characters(found->second);
    return set;
}

} // namespace glyphset_font
