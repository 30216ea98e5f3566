// GLYPHSET's entry points.
#pragma once

#include <stdint.h>

// The start-up that GLYPHSET.COM (dos/start.S) and the simulated PC both
// call once the program's static storage is zero: splits the DOS command
// tail (`tail`, as at PSP:80h) into the argument list, has the video
// configuration determined, and runs the driver.
extern "C" [[noreturn]] void program_start(const uint8_t *tail);

// The driver: the fixed sequence of steps. Every path ends the process
// with its exit status.
[[noreturn]] void glyphset_main(int argc, char **argv);
