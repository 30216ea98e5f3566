// Formatted output to standard output, in text mode: every "\n" leaves as
// CR LF, every other byte (the bell included) passes unchanged.
#pragma once

#include <stdint.h>

// Writes `format` with each "%s" replaced by `name`. The program's texts
// use no other '%'.
void print(const char *format, const char *name = nullptr);

// Ends the process with `status`: the one way out of the program.
[[noreturn]] void end_program(uint8_t status);
