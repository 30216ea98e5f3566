// The platform calls of GLYPHSET.COM, over DOS (INT 21h) and real-mode
// memory. Interrupts go through the glove box in interrupt_call.S.

#include "platform/command_tail.h"
#include "platform/platform.h"
#include "video/video_config.h"

namespace {

constexpr uint8_t dos = 0x21;
constexpr uint16_t standard_output = 1;
constexpr int most_words = 64;

CpuRegisters dos_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    CpuRegisters cpu = program_registers();
    cpu.ax = ax;
    cpu.bx = bx;
    cpu.cx = cx;
    cpu.dx = dx;
    interrupt_call(dos, &cpu);
    return cpu;
}

char command_words[command_words_size];
char program_name[] = "GLYPHSET";

} // namespace

// The command tail, as DOS leaves it in the PSP at offset 80h (the linker
// script places the symbol).
extern "C" const uint8_t psp_command_tail[];

extern "C" {
int dos_argc;
char *dos_argv[most_words + 2];

// Called by the start-up before main.
void dos_prepare()
{
    dos_argc = split_command_tail(psp_command_tail, command_words, dos_argv, most_words, program_name);
    detect_video_config();
}

// g++ may call these for block copies and clears.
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

void read_segment_registers(SegmentRegisters *out)
{
    asm("mov %%es, %0" : "=r"(out->es));
    asm("mov %%cs, %0" : "=r"(out->cs));
    asm("mov %%ss, %0" : "=r"(out->ss));
    asm("mov %%ds, %0" : "=r"(out->ds));
}

uint16_t near_offset(const void *object)
{
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(object));
}

// FS is free: the compiler never uses it.
uint8_t read_real_byte(uint16_t segment, uint16_t offset)
{
    uint8_t byte;
    asm volatile("mov %w1, %%fs\n\tmovb %%fs:(%k2), %0" : "=q"(byte) : "r"(segment), "r"(uint32_t{offset}));
    return byte;
}

void write_standard_output(const char *bytes, uint16_t count)
{
    dos_call(0x4000, standard_output, count, near_offset(bytes));
}

int16_t file_open_read(const char *name)
{
    CpuRegisters cpu = dos_call(0x3D00, 0, 0, near_offset(name)); // read access, compatibility mode
    return cpu.carry ? -1 : static_cast<int16_t>(cpu.ax);
}

int32_t file_seek(int16_t handle, int32_t offset, uint8_t method)
{
    CpuRegisters cpu = dos_call(0x4200 | method, handle, static_cast<uint32_t>(offset) >> 16, offset & 0xFFFF);
    return cpu.carry ? -1 : static_cast<int32_t>(uint32_t{cpu.dx} << 16 | cpu.ax);
}

int16_t file_read(int16_t handle, void *buffer, uint16_t count)
{
    CpuRegisters cpu = dos_call(0x3F00, handle, count, near_offset(buffer));
    return cpu.carry ? -1 : static_cast<int16_t>(cpu.ax);
}

int16_t file_close(int16_t handle)
{
    return dos_call(0x3E00, handle, 0, 0).carry ? -1 : 0;
}

void process_exit(uint8_t status)
{
    dos_call(0x4C00 | status, 0, 0, 0);
    __builtin_unreachable();
}
