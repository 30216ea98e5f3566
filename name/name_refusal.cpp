#include "name/name_refusal.h"

#include "name/name_char_table.h"
#include "name/name_limits.h"

namespace {

bool allowed_in_name(unsigned char c)
{
    return c >= name_table_first && c <= name_table_last && name_char_table[c - name_table_first] != 0;
}

std::string refused_character(unsigned char c)
{
    if (c == ':')
        return "a colon may only follow a drive letter";
    if (c == ' ')
        return "a space may not stand in a name";
    if (c > ' ' && c < 0x7F)
        return std::string("\"") + char(c) + "\" may not stand in a name";
    const char *const hex = "0123456789ABCDEF";
    return std::string("the code ") + hex[c >> 4] + hex[c & 0xF] + "h may not stand in a name";
}

// Why the rule refuses one component between backslashes, which is not
// empty, or nothing when it takes it. The checks come in the rule's order,
// so that the reason is the one that refuses the name.
std::optional<std::string> part_refusal(const std::string &part)
{
    std::size_t limit = longest_plain_part;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(part[i]);
        if (c == '.') {
            if (i < first_dot_index)
                return "a dot may not be a name's first or second character";
            if (part.size() - i > most_after_dot + 1)
                return "at most 3 characters may follow a name's first dot";
            limit = longest_dotted_part;
        } else if (!allowed_in_name(c)) {
            return refused_character(c);
        }
    }
    if (part.size() <= limit)
        return std::nullopt;
    if (limit == longest_plain_part)
        return "a name without a dot may be at most 8 characters long";
    return "a name with a dot may be at most 12 characters long, dots included";
}

// Why an empty component is refused, by where it stands.
std::string empty_part_refusal(bool first, bool last, bool after_drive)
{
    if (last && first)
        return "a drive needs a file name after it";
    if (last)
        return "a name may not end with a backslash";
    if (first && !after_drive)
        return "a name may start with a backslash only after a drive letter (C:\\)";
    return "two backslashes may not stand together";
}

} // namespace

std::optional<std::string> name_refusal(const std::string &name)
{
    // The rule reads up to the first zero, the end of a C string.
    const std::string whole = name.substr(0, name.find('\0'));
    if (whole.empty())
        return "the name is empty";
    if (whole.size() > longest_name)
        return "a name may be at most 64 characters long, drive and folders included";
    std::size_t start = 0;
    const bool drive = whole.size() >= 2 && whole[1] == ':';
    if (drive) {
        const unsigned char letter = static_cast<unsigned char>(whole[0]) | 0x20;
        if (letter < 'a' || letter > 'z')
            return "only a drive letter, A to Z, may stand before a colon";
        start = whole.size() > 2 && whole[2] == '\\' ? 3 : 2;
    }
    for (std::size_t first = start;;) {
        const std::size_t stop = whole.find('\\', first);
        const bool last = stop == std::string::npos;
        const std::string part = whole.substr(first, last ? std::string::npos : stop - first);
        if (part.empty())
            return empty_part_refusal(first == start, last, drive);
        if (auto why = part_refusal(part))
            return last && first == start ? *why : *why + " (\"" + part + "\")";
        if (last)
            return std::nullopt;
        first = stop + 1;
    }
}
