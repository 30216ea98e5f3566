#include "sim/simulated_pc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

SimulatedPc *SimulatedPc::current = nullptr;

namespace {

constexpr uint16_t state_table_segment = 0xC000; // in the video BIOS ROM
constexpr uint16_t state_table_offset = 0x0100;
constexpr int block_count = 8;

uint8_t low(uint16_t word)
{
    return word & 0xFF;
}

uint8_t high(uint16_t word)
{
    return word >> 8;
}

void set_low(uint16_t &word, uint8_t value)
{
    word = (word & 0xFF00) | value;
}

// DOS opens the device whatever extension follows its name.
bool is_device_name(const std::string &upper)
{
    size_t start = upper.find_last_of("\\:");
    std::string base = upper.substr(start == std::string::npos ? 0 : start + 1);
    base = base.substr(0, base.find('.'));
    return base == "CON" || base == "NUL" || base == "PRN" || base == "AUX";
}

} // namespace

std::string upper_case(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

SimulatedPc::SimulatedPc()
{
    observed.plane2.assign(block_count * 256 * slot_bytes, 0);
}

void SimulatedPc::add_file(const std::string &name, std::vector<uint8_t> bytes)
{
    files[upper_case(name)] = SimFile{std::move(bytes), false};
}

void SimulatedPc::add_directory(const std::string &name)
{
    files[upper_case(name)] = SimFile{{}, true};
}

std::vector<uint8_t> SimulatedPc::block_glyphs(int block) const
{
    std::vector<uint8_t> glyphs;
    for (int code = 0; code < 256; ++code) {
        auto slot = observed.plane2.begin() + (block * 256 + code) * slot_bytes;
        glyphs.insert(glyphs.end(), slot, slot + 16);
    }
    return glyphs;
}

uint8_t *SimulatedPc::address(uint16_t segment, uint16_t offset, uint32_t length)
{
    if (segment == program_segment) {
        uint8_t *bytes = program_memory(offset, length);
        if (bytes == nullptr)
            throw std::logic_error("BIOS given an address outside the program's objects");
        return bytes;
    }
    uint32_t linear = (uint32_t{segment} << 4) + offset;
    if (linear + length > memory_.size())
        throw std::logic_error("BIOS given an address beyond 1 MB");
    return memory_.data() + linear;
}

uint8_t SimulatedPc::real_byte(uint16_t segment, uint16_t offset) const
{
    uint32_t linear = (uint32_t{segment} << 4) + offset;
    if (linear == 0x410)
        return video.equipment;
    if (linear == (uint32_t{state_table_segment} << 4) + state_table_offset + 2)
        return video.table_modes;
    return linear < memory_.size() ? memory_[linear] : 0xFF;
}

void SimulatedPc::interrupt(uint8_t vector, CpuRegisters &cpu)
{
    if (vector != 0x10)
        throw std::logic_error("the simulated PC answers only INT 10h");
    video_interrupt(cpu);
}

void SimulatedPc::video_interrupt(CpuRegisters &cpu)
{
    switch (high(cpu.ax)) {
    case 0x0F:
        cpu.ax = uint16_t(video.columns << 8 | video.mode);
        cpu.bx &= 0x00FF; // active page 0
        return;
    case 0x11:
        if (low(cpu.ax) == 0x00)
            load_font(cpu);
        return;
    case 0x12:
        if (low(cpu.bx) == 0x10 && video.answers_ega_info) {
            cpu.bx = uint16_t(video.ega_bh << 8 | video.ega_bl);
            cpu.cx = video.ega_cl;
        }
        return;
    case 0x1A:
        if (low(cpu.ax) == 0x00 && video.answers_combination) {
            set_low(cpu.ax, 0x1A);
            cpu.bx = video.combination_code;
        }
        return;
    case 0x1B:
        if (video.answers_state)
            answer_state(cpu);
        return;
    case 0xAF:
        if (service_loaded)
            service_interrupt(cpu);
        return;
    default:
        return;
    }
}

void SimulatedPc::answer_state(CpuRegisters &cpu)
{
    uint8_t *buffer = address(cpu.es, cpu.di, 64);
    std::memset(buffer, 0, 64);
    buffer[0] = low(state_table_offset);
    buffer[1] = high(state_table_offset);
    buffer[2] = low(state_table_segment);
    buffer[3] = high(state_table_segment);
    buffer[0x04] = video.mode;
    buffer[0x31] = video.state_memory_code;
    set_low(cpu.ax, 0x1B);
}

void SimulatedPc::load_font(const CpuRegisters &cpu)
{
    observed.font_loads.push_back(cpu);
    uint8_t height = high(cpu.bx);
    int block = low(cpu.bx) % block_count;
    const uint8_t *source = address(cpu.es, cpu.bp, uint32_t{cpu.cx} * height);
    for (uint32_t i = 0; i < cpu.cx; ++i) {
        uint32_t code = (cpu.dx + i) & 0xFF;
        uint8_t *slot = &observed.plane2[(block * 256 + code) * slot_bytes];
        std::memcpy(slot, source + i * height, std::min<uint32_t>(height, slot_bytes));
    }
}

void SimulatedPc::service_interrupt(CpuRegisters &cpu)
{
    observed.service_calls.push_back(cpu);
    switch (cpu.ax) {
    case 0xAFAF:
        service.installation_check(cpu);
        return;
    case 0xAF00: {
        const uint8_t *font = address(cpu.ds, cpu.bx, 4096);
        observed.service_font.assign(font, font + 4096);
        service.font_hand_over(cpu);
        return;
    }
    case 0xAFAA:
        service.activation_query(cpu);
        return;
    default:
        return;
    }
}

int16_t SimulatedPc::open(const char *name)
{
    std::string upper = upper_case(name);
    observed.file_log.push_back("open " + std::string(name));
    const SimFile *file = nullptr;
    if (!is_device_name(upper)) {
        auto found = files.find(upper);
        if (found == files.end() || found->second.directory)
            return -1;
        file = &found->second;
    }
    int16_t handle = next_handle_++;
    handles_[handle] = OpenFile{file, 0, faults};
    ++observed.open_handles;
    return handle;
}

int32_t SimulatedPc::seek(int16_t handle, int32_t offset, uint8_t method)
{
    observed.file_log.push_back("seek " + std::to_string(method));
    auto open_file = handles_.find(handle);
    if (open_file == handles_.end() || method > 2)
        return -1;
    OpenFile &f = open_file->second;
    if ((method == 1 && f.faults.note_position_fails) || (method == 2 && f.faults.seek_end_fails))
        return -1;
    if (f.file == nullptr) // a device has no length and no position
        return 0;
    int64_t base = method == 0 ? 0 : method == 1 ? f.position : int64_t(f.file->bytes.size());
    int64_t target = base + offset;
    if (target < 0)
        return -1;
    f.position = int32_t(target);
    return f.position;
}

int16_t SimulatedPc::read(int16_t handle, void *buffer, uint16_t count)
{
    observed.file_log.push_back("read " + std::to_string(count));
    auto open_file = handles_.find(handle);
    if (open_file == handles_.end())
        return -1;
    OpenFile &f = open_file->second;
    if (f.faults.read_fails)
        return -1;
    if (f.file == nullptr)
        throw std::logic_error("read from a character device would wait for input");
    int64_t left = std::max<int64_t>(0, int64_t(f.file->bytes.size()) - f.position);
    int64_t delivered = std::min<int64_t>(count, left);
    if (f.faults.short_read >= 0)
        delivered = std::min<int64_t>(delivered, f.faults.short_read);
    std::memcpy(buffer, f.file->bytes.data() + f.position, size_t(delivered));
    f.position += int32_t(delivered);
    return int16_t(delivered);
}

int16_t SimulatedPc::close(int16_t handle)
{
    observed.file_log.push_back("close");
    auto open_file = handles_.find(handle);
    if (open_file == handles_.end())
        return -1;
    bool fails = open_file->second.faults.close_fails;
    handles_.erase(open_file);
    --observed.open_handles; // DOS frees the handle even when the close reports an error
    return fails ? -1 : 0;
}
