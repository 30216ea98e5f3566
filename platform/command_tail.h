// Splits the DOS command tail into an argument list.
#pragma once

#include <stdint.h>

// The longest tail DOS passes, and room for its words with their zeros.
constexpr uint16_t command_tail_max = 127;
constexpr uint16_t command_words_size = command_tail_max + 1;

// `tail` is the tail as DOS leaves it at PSP:80h: a length byte, then the
// text, ending at CR. Words are separated by spaces and tabs; a double-quoted
// stretch keeps its spaces and loses its quotes, and an open quote runs to
// the end. Nothing is expanded. The words are copied, zero-terminated, into
// `words` (command_words_size bytes); argv[0] is `program`, argv[1..] point
// into `words`, and argv[argc] is null. At most `max_words` words are kept
// (argv has max_words + 2 entries). Returns argc.
int split_command_tail(const uint8_t *tail, char *words, char **argv, int max_words, char *program);
