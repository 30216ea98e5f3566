#include "platform/dos_calls.h"

#include "platform/platform.h"

namespace {

constexpr uint16_t standard_output = 1;

// One INT 21h call: AX, BX, CX and DX as given, DS and ES the data segment.
CpuRegisters dos_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    SegmentRegisters segments;
    read_segment_registers(&segments);
    CpuRegisters cpu = {};
    cpu.ax = ax;
    cpu.bx = bx;
    cpu.cx = cx;
    cpu.dx = dx;
    cpu.ds = cpu.es = segments.ds;
    interrupt_call(Vector::dos, &cpu);
    return cpu;
}

} // namespace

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
    __builtin_unreachable(); // DOS does not return from 4Ch
}
