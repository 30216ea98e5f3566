#include "name/check_font_name.h"

#include "name/name_char_table.h"
#include "name/name_limits.h"

namespace {

// The table as one bit a code, built by the compiler: 12 bytes in the
// program instead of 94.
struct NameCharBits {
    uint8_t bits[(sizeof name_char_table + 7) / 8];
};

constexpr NameCharBits make_name_char_bits()
{
    constexpr uint16_t table_length = sizeof name_char_table;
    NameCharBits set = {};
    for (uint16_t i = 0; i < table_length; ++i)
        if (name_char_table[i] != 0)
            set.bits[i / 8] |= uint8_t(1 << i % 8);
    return set;
}

constexpr NameCharBits name_char_bits = make_name_char_bits();

bool allowed_in_name(uint8_t c)
{
    uint8_t i = c - name_table_first;
    return c >= name_table_first && c <= name_table_last && (name_char_bits.bits[i / 8] >> i % 8 & 1) != 0;
}

} // namespace

int16_t check_name_part(uint16_t length, const char *component)
{
    if (length == 0)
        return 0;
    uint16_t limit = longest_plain_part;
    for (uint16_t i = 0; i < length; ++i) {
        uint8_t c = static_cast<uint8_t>(component[i]);
        if (c == '.') {
            if (i < first_dot_index || static_cast<uint16_t>(length - i) > most_after_dot + 1)
                return 0;
            limit = longest_dotted_part;
        } else if (!allowed_in_name(c)) {
            return 0;
        }
    }
    return length > limit ? 0 : -1;
}

int16_t check_font_name(const char *name)
{
    // Only the first 65 bytes are searched for the end of the name.
    uint16_t length = 0;
    while (name[length] != 0)
        if (++length > longest_name)
            return 0;
    if (length == 0)
        return 0;

    // A colon may only follow a drive letter; the character table refuses it
    // anywhere else.
    const char *path = name;
    if (name[1] == ':') {
        uint8_t drive = static_cast<uint8_t>(name[0]) | 0x20;
        if (drive < 'a' || drive > 'z')
            return 0;
        path = name + 2;
        if (*path == '\\')
            ++path;
    }

    // Each component ends at a backslash or at the end of the name.
    for (const char *at = path;; ++at) {
        if (*at != 0 && *at != '\\')
            continue;
        if (check_name_part(static_cast<uint16_t>(at - path), path) == 0)
            return 0;
        if (*at == 0)
            return -1;
        path = at + 1;
    }
}
