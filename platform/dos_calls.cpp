#include "platform/dos_calls.h"

#include "platform/platform.h"
#include "platform/program_state.h"

namespace {

constexpr uint16_t standard_output = 1;

// Every DOS call goes through this one record, in static storage: a
// record on the stack costs more code than the call itself.
PROGRAM_STATE CpuRegisters dos_record;

// One INT 21h call, from a fresh record: AX, BX, CX and DX as given, DS and
// ES the data segment, the rest zero. Returns the registers DOS answered.
const CpuRegisters &dos_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx)
{
    SegmentRegisters segments;
    read_segment_registers(&segments);
    dos_record = {};
    dos_record.ax = ax;
    dos_record.bx = bx;
    dos_record.cx = cx;
    dos_record.dx = dx;
    dos_record.ds = dos_record.es = segments.ds;
    interrupt_call(Vector::dos, &dos_record);
    return dos_record;
}

} // namespace

void write_standard_output(const char *bytes, uint16_t count)
{
    dos_call(0x4000, standard_output, count, near_offset(bytes));
}

int16_t file_open_read(const char *name)
{
    const CpuRegisters &cpu = dos_call(0x3D00, 0, 0, near_offset(name)); // read access, compatibility mode
    return cpu.carry ? -1 : static_cast<int16_t>(cpu.ax);
}

int32_t file_seek(int16_t handle, int32_t offset, uint8_t method)
{
    const CpuRegisters &cpu = dos_call(0x4200 | method, handle, static_cast<uint32_t>(offset) >> 16, offset & 0xFFFF);
    return cpu.carry ? -1 : static_cast<int32_t>(uint32_t{cpu.dx} << 16 | cpu.ax);
}

int16_t file_read(int16_t handle, void *buffer, uint16_t count)
{
    const CpuRegisters &cpu = dos_call(0x3F00, handle, count, near_offset(buffer));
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
