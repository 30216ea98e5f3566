// Runs program code on a simulated PC the way DOS runs GLYPHSET.COM: in a
// process of its own, so that every run starts with zeroed static storage,
// and with the video configuration determined before anything else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/simulated_pc.h"

// Exit status 0-255 from process_exit; these when the run ended otherwise:
constexpr int run_returned = -1; // the code returned without ending the process
constexpr int run_crashed = -2;  // a signal or an uncaught exception

// Runs `body` in a child process on `pc`; what the run did lands in
// pc.observed.
int run_isolated(SimulatedPc &pc, const std::function<void()> &body);

// Runs GLYPHSET with `arguments` (after the program name).
int run_glyphset(SimulatedPc &pc, const std::vector<std::string> &arguments);
