// Checks the form of a font file name before anything touches the disk:
// [d:][\path\]filename[.ext], 64 characters at most, DOS 8.3 components.
#pragma once

#include <stdint.h>

// -1 accepts the name, 0 refuses it. The name is only read.
int16_t check_font_name(const char *name);

// -1 accepts one path component of `length` characters starting at
// `component` (not zero-terminated), 0 refuses it.
int16_t check_name_part(uint16_t length, const char *component);
