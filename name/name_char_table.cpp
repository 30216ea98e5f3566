#include "name/name_char_table.h"

// Refused inside the table's range: space " * + , . / : ; = [ \ ] |
// (the dot is handled by the component rules before the table is asked).
// clang-format off
const uint8_t name_char_table[name_table_last - name_table_first + 1] = {
    0,   '!', 0,   '#', '$', '%', '&', '\'', '(', ')', 0,   0,   0,   '-', 0,   0,   //
    '0', '1', '2', '3', '4', '5', '6', '7',  '8', '9', 0,   0,   '<', 0,   '>', '?', //
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G',  'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', //
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',  'X', 'Y', 'Z', 0,   0,   0,   '^', '_', //
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', //
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w',  'x', 'y', 'z', '{', 0,   '}',           //
};
// clang-format on
