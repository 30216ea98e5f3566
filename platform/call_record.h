// The register record that the DOS calls, the video BIOS queries and the
// character set load share. Each call fills it afresh and reads its answer
// before the next call, so one record serves them all: one copy of the code
// that fills it, and 20 bytes of static storage instead of 60.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

extern CpuRegisters call_record;

// Empties call_record for one interrupt call: AX as given, DS and ES the
// data segment, the rest zero. The caller sets its own fields, then calls.
void fresh_call_record(uint16_t ax);
