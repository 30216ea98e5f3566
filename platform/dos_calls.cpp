#include "platform/dos_calls.h"

#include "platform/call_record.h"
#include "platform/program_state.h"

namespace {

constexpr uint16_t standard_output = 1;

// Every DOS call goes through the shared record, in static storage: a
// record on the stack costs more code than the call itself.
CpuRegisters &dos_record = call_record;

// Issues the call; true when DOS reports success (carry clear).
bool call_dos()
{
    interrupt_call(Vector::dos, &dos_record);
    return dos_record.carry == 0;
}

// What DOS answered to the last open: the handle, when the open succeeded
// (no other file call follows a failed one).
PROGRAM_STATE uint16_t open_handle;

// A fresh record for a call on the open file: AX as given, BX its handle.
__attribute__((noinline)) void file_call(uint16_t ax)
{
    fresh_call_record(ax);
    dos_record.bx = open_handle;
}

} // namespace

__attribute__((noinline)) void write_standard_output(char byte)
{
    // DOS writes from memory: the byte goes through a static of its own.
    static PROGRAM_STATE char out;
    out = byte;
    fresh_call_record(0x4000);
    dos_record.bx = standard_output;
    dos_record.cx = 1;
    dos_record.dx = near_offset(&out);
    call_dos();
}

bool file_open_read(const char *name)
{
    fresh_call_record(0x3D00); // read access, compatibility mode
    dos_record.dx = near_offset(name);
    bool opened = call_dos();
    open_handle = dos_record.ax;
    return opened;
}

bool file_seek(uint16_t high, uint16_t low, uint8_t method)
{
    file_call(0x4200 | method);
    dos_record.cx = high;
    dos_record.dx = low;
    return call_dos();
}

int16_t file_read(void *buffer, uint16_t count)
{
    file_call(0x3F00);
    dos_record.cx = count;
    dos_record.dx = near_offset(buffer);
    return call_dos() ? static_cast<int16_t>(dos_record.ax) : int16_t{-1};
}

int16_t file_close()
{
    file_call(0x3E00);
    return call_dos() ? 0 : -1;
}

void process_exit(uint8_t status)
{
    fresh_call_record(0x4C00 | status);
    call_dos();
    __builtin_unreachable(); // DOS does not return from 4Ch
}
