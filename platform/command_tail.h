// Splits the DOS command tail into an argument list.
#pragma once

#include <stdint.h>

// The longest tail DOS passes, and room for its first word with its zero.
constexpr uint16_t command_tail_max = 127;
constexpr uint16_t command_words_size = command_tail_max + 1;

// The driver reads only the first argument, so only that one is split off:
// argv has command_argv_size entries.
constexpr int command_argv_size = 3;

// `tail` is the tail as DOS leaves it at PSP:80h: a length byte, then the
// text, ending at CR. Words are separated by spaces and tabs; a double-quoted
// stretch keeps its spaces and loses its quotes, and an open quote runs to
// the end. Nothing is expanded. The first word is copied, zero-terminated,
// into `word` (command_words_size bytes); argv[0] is `program`, argv[1] is
// `word` when the tail holds a word, and argv[argc] is null. Returns argc:
// 1 for a tail of no word, 2 otherwise.
int split_command_tail(const uint8_t *tail, char *word, char **argv, char *program);
