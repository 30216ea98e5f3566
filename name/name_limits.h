// The name rule's limits, beside its character table (name_char_table.h):
// the program's check (check_font_name) and the host's reasons in words
// (name_refusal) both take them from here.
#pragma once

#include <stdint.h>

constexpr uint16_t longest_name = 64;
constexpr uint16_t longest_plain_part = 8;   // no dot: 8 characters
constexpr uint16_t longest_dotted_part = 12; // with a dot, dots included
constexpr uint16_t most_after_dot = 3;
constexpr uint16_t first_dot_index = 2; // a dot may not be a component's first or second character
