// GLYPHSET.COM's side of the seam that is not the glove box: the data
// segment, near offsets and real-mode memory reads, and the two block
// routines g++ may call.

#include "platform/platform.h"

// g++ -m16 emits 32-bit code for real mode and starts its output with
// .code16gcc, which makes every call push a 4-byte return address and every
// return pop one (66h E8h, 66h C3h). No routine of the program takes an
// argument on the stack (-mregparm=3 passes up to three in registers), so
// the size of the return address is nothing that the code depends on, and
// plain .code16 gives 3-byte calls and 1-byte returns. This file is compiled
// for DOS only, and with one link-time partition its directive stands at
// the head of the program's code; dos/check_near_calls refuses an image
// with any other call, a return that pops arguments or a leave.
asm(".code16");

extern "C" {

void *memcpy(void *to, const void *from, size_t count)
{
    void *d = to;
    asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(count) : : "memory");
    return to;
}

void *memset(void *to, int value, size_t count)
{
    void *d = to;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return to;
}
}

uint16_t data_segment()
{
    uint16_t ds;
    asm("mov %%ds, %0" : "=r"(ds));
    return ds;
}

// In a .COM every static object lies in the one segment, so its near
// address is its offset.
uint16_t near_offset(const void *object)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object));
}

// FS is free: the compiler never uses it. BX as the base is 16-bit
// addressing, which needs no address-size prefix.
uint8_t read_real_byte(uint16_t segment, uint16_t offset)
{
    uint8_t byte;
    asm volatile("mov %w1, %%fs\n\tmovb %%fs:(%%bx), %0" : "=q"(byte) : "r"(segment), "b"(offset));
    return byte;
}
