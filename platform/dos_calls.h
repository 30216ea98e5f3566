// The DOS functions GLYPHSET uses, over INT 21h. The same code runs in
// GLYPHSET.COM and, against the simulated PC, in the host build.
#pragma once

#include <stdint.h>

// One raw byte to standard output (handle 1); text-mode translation is
// done above this, in the console.
void write_standard_output(char byte);

// Files. A handle is 0 or above; -1 reports a failure (DOS's error code is
// not needed).
int16_t file_open_read(const char *name);                          // read-only, binary
int32_t file_seek(int16_t handle, int32_t offset, uint8_t method); // new position or -1
int16_t file_read(int16_t handle, void *buffer, uint16_t count);   // bytes read or -1
int16_t file_close(int16_t handle);                                // 0 or -1

// Ends the process with `status` (INT 21h AH=4Ch). Nothing waits to be
// flushed: the console hands each byte to DOS at once.
[[noreturn]] void process_exit(uint8_t status);
