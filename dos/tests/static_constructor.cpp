// A static object that needs a constructor at run time, which GLYPHSET.COM's
// start-up would never run: the linker script must refuse to link it.
#include "platform/platform.h"

uint8_t equipment_at_start = read_real_byte(0x0040, 0x0010);
