#include "video/interrupt_calls.h"

#include "platform/platform.h"

namespace {

void call_with_segments(uint8_t vector, const RegisterRecord *in, RegisterRecord *out, uint16_t *es, uint16_t *ds)
{
    CpuRegisters cpu;
    cpu.ax = in->ax;
    cpu.bx = in->bx;
    cpu.cx = in->cx;
    cpu.dx = in->dx;
    cpu.si = in->si;
    cpu.di = in->di;
    cpu.bp = 0;
    cpu.es = *es;
    cpu.ds = *ds;
    cpu.carry = 0;
    interrupt_call(vector, &cpu);
    out->ax = cpu.ax;
    out->bx = cpu.bx;
    out->cx = cpu.cx;
    out->dx = cpu.dx;
    out->si = cpu.si;
    out->di = cpu.di;
    out->carry = cpu.carry;
    *es = cpu.es;
    *ds = cpu.ds;
}

} // namespace

void software_interrupt(uint8_t vector, const RegisterRecord *in, RegisterRecord *out)
{
    SegmentRecord now;
    segment_snapshot(&now);
    now.es = now.ds;
    call_with_segments(vector, in, out, &now.es, &now.ds);
}

void software_interrupt_ext(uint8_t vector, const RegisterRecord *in, RegisterRecord *out, SegmentRecord *segments)
{
    call_with_segments(vector, in, out, &segments->es, &segments->ds);
}

void segment_snapshot(SegmentRecord *segments)
{
    read_segment_registers(segments);
}
