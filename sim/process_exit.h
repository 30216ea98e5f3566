#pragma once

#include <stdint.h>

// How the host build ends a simulated run: thrown by process_exit and
// caught by the runner.
struct ProcessExit {
    uint8_t status;
};
