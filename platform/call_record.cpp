#include "platform/call_record.h"

#include "platform/program_state.h"

PROGRAM_STATE CpuRegisters call_record;

void fresh_call_record(uint16_t ax)
{
    call_record = {};
    call_record.ax = ax;
    call_record.ds = call_record.es = data_segment();
}
