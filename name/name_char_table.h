// Which characters may stand in a file name component: one entry for each
// code from 20h to 7Dh, holding the code itself when it is allowed and 0
// when it is refused. Codes outside that range are always refused.
#pragma once

#include <stdint.h>

constexpr uint8_t name_table_first = 0x20;
constexpr uint8_t name_table_last = 0x7D;

extern const uint8_t name_char_table[name_table_last - name_table_first + 1];
