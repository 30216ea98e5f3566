// Software interrupt calls with a register record, over the platform's
// interrupt_call. The C environment's DS (the data segment) goes in as DS
// and, unless the extended call says otherwise, as ES.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

struct RegisterRecord {
    uint16_t ax, bx, cx, dx, si, di;
    uint16_t carry; // 1 when the interrupt returned with carry set, else 0
};

// ES, CS, SS, DS, in that order.
using SegmentRecord = SegmentRegisters;

// Loads AX..DI from `in`, issues INT `vector`, stores the returned
// registers and the carry flag into `out` (which may be `in`).
void software_interrupt(uint8_t vector, const RegisterRecord *in, RegisterRecord *out);

// As software_interrupt, with ES and DS loaded from `segments` and stored
// back into it as the interrupt returns them.
void software_interrupt_ext(uint8_t vector, const RegisterRecord *in, RegisterRecord *out, SegmentRecord *segments);

// Fills all four fields with the current segment registers.
void segment_snapshot(SegmentRecord *segments);
