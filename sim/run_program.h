// Runs program code on a simulated PC the way DOS runs GLYPHSET.COM, in
// this process: the program's static storage is zeroed first, as DOS
// start-up zeroes it, and the run ends where the program ends the process
// (INT 21h AH=4Ch). Runs are cheap, so a fuzzer can make thousands a
// second. What the run did is in pc.observed.
#pragma once

#include <functional>
#include <stdint.h>
#include <string>
#include <vector>

#include "sim/simulated_pc.h"

// The exit status 0-255, or this when the code returned without ending the
// process.
constexpr int run_returned = -1;

// Runs `body` on `pc`. Detects the video configuration first, as the
// start-up does, unless `detect_video` is false.
int run_on(SimulatedPc &pc, const std::function<void()> &body, bool detect_video = true);

// Runs GLYPHSET through its start-up with `tail` (up to 128 bytes: the
// length byte, then the text) as the command tail at PSP:80h.
int run_glyphset_tail(SimulatedPc &pc, const std::vector<uint8_t> &tail);

// Runs GLYPHSET with `arguments` (after the program name), written into a
// command tail with double quotes around an argument that is empty or holds
// a space or a tab.
int run_glyphset(SimulatedPc &pc, const std::vector<std::string> &arguments);
