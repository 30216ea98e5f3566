// The seam of the host build, answered by SimulatedPc::current.

#include <stdexcept>

#include "platform/platform.h"
#include "sim/simulated_pc.h"

namespace {

SimulatedPc &pc()
{
    if (SimulatedPc::current == nullptr)
        throw std::logic_error("no simulated PC is running");
    return *SimulatedPc::current;
}

} // namespace

void video_bios_interrupt(CpuRegisters *cpu)
{
    pc().interrupt(Vector::video_bios, *cpu);
}

void dos_interrupt(CpuRegisters *cpu)
{
    pc().interrupt(Vector::dos, *cpu);
}

uint16_t data_segment()
{
    return SimulatedPc::program_segment;
}

uint16_t near_offset(const void *object)
{
    return pc().near_offset(object);
}

uint8_t read_real_byte(uint16_t segment, uint16_t offset)
{
    return pc().real_byte(segment, offset);
}
