// The seam between GLYPHSET and the machine it runs on.
//
// Everything the program needs from DOS and the BIOS passes through these
// few calls. GLYPHSET.COM implements them over INT 21h and INT 10h (dos/);
// the host test build implements them over a simulated PC (sim/).
#pragma once

#include <stddef.h>
#include <stdint.h>

// The 8086 registers that a software interrupt takes and returns. Segment
// values and offsets are plain 16-bit numbers, never C++ pointers.
struct CpuRegisters {
    uint16_t ax, bx, cx, dx, si, di, bp;
    uint16_t ds, es;
    uint16_t carry; // 1 when the interrupt returned with the carry flag set
};

// Issues INT `vector` (10h or 21h) with every field of `cpu` loaded, and
// stores what the interrupt returns back into it.
void interrupt_call(uint8_t vector, CpuRegisters *cpu);

// The program's segment registers as they are now.
struct SegmentRegisters {
    uint16_t es, cs, ss, ds;
};
void read_segment_registers(SegmentRegisters *out);

// Registers for a call from the program: all zero but DS and ES, which hold
// the data segment.
inline CpuRegisters program_registers()
{
    SegmentRegisters segments;
    read_segment_registers(&segments);
    CpuRegisters cpu = {};
    cpu.ds = cpu.es = segments.ds;
    return cpu;
}

// The offset within the data segment of one of the program's own static
// objects, for handing it to the BIOS as DS:offset or ES:offset.
uint16_t near_offset(const void *object);

// One byte of real-mode memory outside the program (BIOS data, ROM tables).
uint8_t read_real_byte(uint16_t segment, uint16_t offset);

// Raw bytes to standard output (handle 1); text-mode translation is done
// above this, in the console.
void write_standard_output(const char *bytes, uint16_t count);

// Files. A handle is 0 or above; -1 reports a failure.
int16_t file_open_read(const char *name);                          // read-only, binary
int32_t file_seek(int16_t handle, int32_t offset, uint8_t method); // new position or -1
int16_t file_read(int16_t handle, void *buffer, uint16_t count);   // bytes read or -1
int16_t file_close(int16_t handle);                                // 0 or -1

// Ends the process with `status`. Output is flushed by the console first.
[[noreturn]] void process_exit(uint8_t status);
