// Which characters may stand in a file name component: one entry for each
// code from 20h to 7Dh, holding the code itself when it is allowed and 0
// when it is refused. Codes outside that range are always refused. This
// table is the rule; the validator works from a bit set built from it.
#pragma once

#include <stdint.h>

constexpr uint8_t name_table_first = 0x20;
constexpr uint8_t name_table_last = 0x7D;

// Refused inside the table's range: space " * + , . / : ; = [ \ ] |
// (the dot is handled by the component rules before the table is asked).
// clang-format off
inline constexpr uint8_t name_char_table[name_table_last - name_table_first + 1] = {
    0,   '!', 0,   '#', '$', '%', '&', '\'', '(', ')', 0,   0,   0,   '-', 0,   0,   //
    '0', '1', '2', '3', '4', '5', '6', '7',  '8', '9', 0,   0,   '<', 0,   '>', '?', //
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G',  'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', //
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',  'X', 'Y', 'Z', 0,   0,   0,   '^', '_', //
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', //
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w',  'x', 'y', 'z', '{', 0,   '}',           //
};
// clang-format on
