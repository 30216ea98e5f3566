#pragma once

#include <stdint.h>

// -1 when the display adapter is an EGA or a VGA, 0 otherwise.
int16_t check_adapter();
