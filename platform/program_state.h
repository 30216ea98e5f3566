// Marks the static storage that a run of the program changes.
//
// On DOS it is ordinary .bss, which the start-up zeroes. The host build
// gathers it in a section of its own, so that the simulated PC can zero it
// before each run, as DOS start-up would, and run the program many times in
// one process.
#pragma once

#ifdef GLYPHSET_HOST
#define PROGRAM_STATE __attribute__((section("glyphset_state")))
#else
#define PROGRAM_STATE
#endif
