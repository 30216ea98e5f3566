// The DOS functions GLYPHSET uses, over INT 21h. The same code runs in
// GLYPHSET.COM and, against the simulated PC, in the host build.
#pragma once

#include <stdint.h>

// One raw byte to standard output (handle 1); text-mode translation is
// done above this, in the console.
void write_standard_output(char byte);

// Files, one at a time: file_open_read keeps the handle that DOS gives, and
// the other calls work on that file. DOS's error codes are not needed.
bool file_open_read(const char *name);           // read-only, binary; true when open
int16_t file_read(void *buffer, uint16_t count); // bytes read or -1
int16_t file_close();                            // 0 or -1

// Moves the file position to the 32-bit offset `high`:`low`, counted as
// `method` says (0 from the start, 1 from here, 2 from the end). True on
// success; the new position is then in call_record, its high half in DX and
// its low half in AX (platform/call_record.h).
bool file_seek(uint16_t high, uint16_t low, uint8_t method);

// Ends the process with `status` (INT 21h AH=4Ch). Nothing waits to be
// flushed: the console hands each byte to DOS at once.
[[noreturn]] void process_exit(uint8_t status);
