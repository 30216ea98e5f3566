// The platform calls of the host build, answered by SimulatedPc::current.

#include <stdexcept>
#include <vector>

#include "platform/platform.h"
#include "sim/process_exit.h"
#include "sim/simulated_pc.h"

namespace {

// The host has no 64 KB data segment, so each static object that the
// program hands to the BIOS gets a window of its own in a pretend one.
constexpr uint16_t first_window = 0x0100;
constexpr uint16_t window_size = 0x1000; // the font image is the largest object
std::vector<const uint8_t *> windows;

SimulatedPc &pc()
{
    if (SimulatedPc::current == nullptr)
        throw std::logic_error("no simulated PC is running");
    return *SimulatedPc::current;
}

} // namespace

uint8_t *program_memory(uint16_t offset, uint32_t length)
{
    if (offset < first_window)
        return nullptr;
    size_t window = (offset - first_window) / window_size;
    uint32_t within = (offset - first_window) % window_size;
    if (window >= windows.size() || within + length > window_size)
        return nullptr;
    return const_cast<uint8_t *>(windows[window]) + within;
}

uint16_t near_offset(const void *object)
{
    auto *bytes = static_cast<const uint8_t *>(object);
    size_t window = 0;
    while (window < windows.size() && windows[window] != bytes)
        ++window;
    if (window == windows.size()) {
        if (first_window + (window + 1) * window_size > 0x10000)
            throw std::logic_error("too many objects handed to the BIOS");
        windows.push_back(bytes);
    }
    return uint16_t(first_window + window * window_size);
}

void interrupt_call(uint8_t vector, CpuRegisters *cpu)
{
    pc().interrupt(vector, *cpu);
}

void read_segment_registers(SegmentRegisters *out)
{
    out->es = out->cs = out->ss = out->ds = SimulatedPc::program_segment;
}

uint8_t read_real_byte(uint16_t segment, uint16_t offset)
{
    return pc().real_byte(segment, offset);
}

void write_standard_output(const char *bytes, uint16_t count)
{
    pc().observed.output.append(bytes, count);
}

int16_t file_open_read(const char *name)
{
    return pc().open(name);
}

int32_t file_seek(int16_t handle, int32_t offset, uint8_t method)
{
    return pc().seek(handle, offset, method);
}

int16_t file_read(int16_t handle, void *buffer, uint16_t count)
{
    return pc().read(handle, buffer, count);
}

int16_t file_close(int16_t handle)
{
    return pc().close(handle);
}

void process_exit(uint8_t status)
{
    throw ProcessExit{status};
}
