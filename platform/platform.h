// The seam between GLYPHSET and the machine it runs on: the software
// interrupt, reads of real-mode memory, and the program's own segment and
// offsets. Nothing more. GLYPHSET.COM implements it in dos/ (the interrupt
// glove box in interrupt_call.S); the host build implements it over a
// simulated PC in sim/, which answers INT 10h and INT 21h itself.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/interrupt_vectors.h"

// The registers that a software interrupt takes and returns. Segment values
// and offsets are plain 16-bit numbers, never C++ pointers. The glove box
// (dos/interrupt_call.S) walks AX to ES as nine consecutive words in this
// order and then writes the carry word: the offsets checked below.
struct CpuRegisters {
    uint16_t ax, bx, cx, dx, si, di, bp;
    uint16_t ds, es;
    uint16_t carry; // 1 when the interrupt returned with the carry flag set

    uint8_t al() const { return ax & 0xFF; }
    uint8_t ah() const { return ax >> 8; }
    uint8_t bl() const { return bx & 0xFF; }
    uint8_t bh() const { return bx >> 8; }
    void set_al(uint8_t value) { ax = (ax & 0xFF00) | value; }
};
static_assert(offsetof(CpuRegisters, ax) == 0 && offsetof(CpuRegisters, bx) == 2);
static_assert(offsetof(CpuRegisters, cx) == 4 && offsetof(CpuRegisters, dx) == 6);
static_assert(offsetof(CpuRegisters, si) == 8 && offsetof(CpuRegisters, di) == 10);
static_assert(offsetof(CpuRegisters, bp) == 12 && offsetof(CpuRegisters, ds) == 14);
static_assert(offsetof(CpuRegisters, es) == 16 && offsetof(CpuRegisters, carry) == 18);
static_assert(sizeof(CpuRegisters) == 20);

// The two interrupts the program issues.
enum class Vector : uint8_t {
    video_bios = VIDEO_BIOS_VECTOR,
    dos = DOS_VECTOR,
};

// Issue INT 10h and INT 21h with every field of `cpu` loaded, and store
// what the interrupt returns back into it. There is one entry for each
// vector, so no other vector can be asked for.
extern "C" void video_bios_interrupt(CpuRegisters *cpu);
extern "C" void dos_interrupt(CpuRegisters *cpu);

inline void interrupt_call(Vector vector, CpuRegisters *cpu)
{
    if (vector == Vector::dos)
        dos_interrupt(cpu);
    else
        video_bios_interrupt(cpu);
}

// The data segment (DS) as it is now, where every static object of the
// program lies.
uint16_t data_segment();

// The offset within the data segment of one of the program's own static
// objects, for handing it to DOS or the BIOS as DS:offset or ES:offset.
uint16_t near_offset(const void *object);

// One byte of real-mode memory outside the program (BIOS data, ROM tables).
uint8_t read_real_byte(uint16_t segment, uint16_t offset);
