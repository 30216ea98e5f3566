#include "sim/simulated_pc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

SimulatedPc *SimulatedPc::current = nullptr;

namespace {

constexpr uint16_t state_table_segment = 0xC000; // in the video BIOS ROM
constexpr uint16_t state_table_offset = 0x0100;
constexpr int block_count = 8;
constexpr uint16_t first_window = 0x0100;
constexpr uint16_t window_size = 0x1000; // the font image is the largest object
constexpr uint16_t standard_output = 1;
constexpr uint16_t invalid_function = 0x01;
constexpr uint16_t seek_error = 0x19;

uint8_t low(uint16_t word)
{
    return word & 0xFF;
}

uint8_t high(uint16_t word)
{
    return word >> 8;
}

// MS-DOS's own character devices. DOS finds one by the name part of the
// last component alone (before any dot), in any directory, so LPT1.FNT and
// C:\FONTS\NUL are devices too. (DOSBox knows fewer: no COM2-COM4, LPT2,
// LPT3 or CLOCK$.)
bool is_device_name(const std::string &upper)
{
    static const char *const devices[] = {"CON",  "NUL",  "AUX",  "PRN",  "COM1", "COM2",
                                          "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    size_t start = upper.find_last_of("\\:");
    std::string base = upper.substr(start == std::string::npos ? 0 : start + 1);
    if (const size_t dot = base.find('.'); dot != std::string::npos)
        base.resize(dot);
    return std::find(std::begin(devices), std::end(devices), base) != std::end(devices);
}

void fail(CpuRegisters &cpu, uint16_t error)
{
    cpu.ax = error;
    cpu.carry = 1;
}

void succeed(CpuRegisters &cpu, uint16_t ax)
{
    cpu.ax = ax;
    cpu.carry = 0;
}

} // namespace

std::string upper_case(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

SimulatedPc::SimulatedPc()
{
    observed.plane2.assign(size_t{64} * 1024, 0);
}

void SimulatedPc::add_file(const std::string &name, std::vector<uint8_t> bytes)
{
    files[upper_case(name)] = SimFile{std::move(bytes), false};
}

void SimulatedPc::add_directory(const std::string &name)
{
    files[upper_case(name)] = SimFile{{}, true};
}

size_t SimulatedPc::block_offset(int block)
{
    return size_t(block & 3) * 16 * 1024 + size_t(block & 4) * 2 * 1024;
}

std::vector<uint8_t> SimulatedPc::block_glyphs(int block) const
{
    std::vector<uint8_t> glyphs;
    for (int code = 0; code < 256; ++code) {
        auto slot = observed.plane2.begin() + std::ptrdiff_t(block_offset(block) + size_t(code) * slot_bytes);
        glyphs.insert(glyphs.end(), slot, slot + 16);
    }
    return glyphs;
}

uint16_t SimulatedPc::near_offset(const void *object)
{
    auto *bytes = static_cast<const uint8_t *>(object);
    size_t window = std::find(windows_.begin(), windows_.end(), bytes) - windows_.begin();
    if (window == windows_.size()) {
        if (first_window + (window + 1) * window_size > 0x10000)
            throw std::logic_error("too many objects handed to DOS or the BIOS");
        windows_.push_back(bytes);
    }
    return uint16_t(first_window + window * window_size);
}

// Everything the program hands to DOS or the BIOS lies in its own data
// segment.
uint8_t *SimulatedPc::address(uint16_t segment, uint16_t offset, uint32_t length)
{
    size_t window = (offset - first_window) / window_size;
    uint32_t within = (offset - first_window) % window_size;
    if (segment != program_segment || offset < first_window || window >= windows_.size() ||
        within + length > window_size)
        throw std::logic_error("an address outside the program's objects");
    return const_cast<uint8_t *>(windows_[window]) + within;
}

// A zero-terminated string in the program's memory, as DOS reads an ASCIZ
// name.
std::string SimulatedPc::program_string(uint16_t segment, uint16_t offset)
{
    std::string text;
    for (const uint8_t *c = address(segment, offset, 1); *c != 0; c = address(segment, ++offset, 1))
        text += char(*c);
    return text;
}

// The BIOS data and ROM bytes the program reads; the rest of memory reads
// as zero.
uint8_t SimulatedPc::real_byte(uint16_t segment, uint16_t offset) const
{
    uint32_t linear = (uint32_t{segment} << 4) + offset;
    if (linear == 0x410)
        return video.equipment;
    if (linear == (uint32_t{state_table_segment} << 4) + state_table_offset + 2)
        return video.table_modes;
    return 0;
}

void SimulatedPc::interrupt(Vector vector, CpuRegisters &cpu)
{
    switch (vector) {
    case Vector::video_bios:
        video_interrupt(cpu);
        return;
    case Vector::dos:
        dos_interrupt(cpu);
        return;
    }
    throw std::logic_error("an interrupt the program never issues");
}

void SimulatedPc::video_interrupt(CpuRegisters &cpu)
{
    switch (cpu.ah()) {
    case 0x11:
        if (cpu.al() == 0x00)
            load_font(cpu);
        return;
    case 0x12:
        if (cpu.bl() == 0x10 && video.answers_ega_info) {
            cpu.bx = uint16_t(video.ega_bh << 8 | video.ega_bl);
        }
        return;
    case 0x1A:
        if (cpu.al() == 0x00 && video.answers_combination) {
            cpu.set_al(0x1A);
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
    cpu.set_al(0x1B);
}

void SimulatedPc::load_font(const CpuRegisters &cpu)
{
    observed.font_loads.push_back(cpu);
    uint8_t height = cpu.bh();
    int block = cpu.bl() % block_count;
    const uint8_t *source = address(cpu.es, cpu.bp, uint32_t{cpu.cx} * height);
    for (uint32_t i = 0; i < cpu.cx; ++i) {
        uint32_t code = (cpu.dx + i) & 0xFF;
        uint8_t *slot = &observed.plane2[block_offset(block) + size_t(code) * slot_bytes];
        std::memcpy(slot, source + size_t(i) * height, std::min<uint32_t>(height, slot_bytes));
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

void SimulatedPc::dos_interrupt(CpuRegisters &cpu)
{
    observed.dos_calls.push_back(cpu);
    uint8_t function = cpu.ah();
    if (function == dos_function::exit)
        throw ProcessExit{cpu.al()};
    log_file_call(cpu);
    int64_t answer = -1;
    if (answer_fault(cpu, answer))
        return;
    switch (function) {
    case dos_function::open:
        dos_open(cpu);
        return;
    case dos_function::seek:
        dos_seek(cpu, answer);
        return;
    case dos_function::read:
        dos_read(cpu, answer);
        return;
    case dos_function::close:
        dos_close(cpu);
        return;
    case dos_function::write:
        if (cpu.bx != standard_output)
            throw std::logic_error("a write to a handle other than standard output");
        observed.output.append(reinterpret_cast<const char *>(address(cpu.ds, cpu.dx, cpu.cx)), cpu.cx);
        succeed(cpu, cpu.cx);
        return;
    default:
        throw std::logic_error("an INT 21h function that GLYPHSET never uses");
    }
}

// True when a fault answers the call in DOS's stead; `answer` is a forced
// seek position or a read's most bytes.
bool SimulatedPc::answer_fault(CpuRegisters &cpu, int64_t &answer)
{
    uint16_t error = fail_call == int(observed.dos_calls.size()) - 1 ? fail_call_error : 0;
    for (const DosFault &fault : dos_faults) {
        if (error != 0 || fault.function != cpu.ah() ||
            (cpu.ah() == dos_function::seek && fault.method >= 0 && fault.method != cpu.al()))
            continue;
        error = fault.error;
        answer = fault.answer;
        break;
    }
    if (error == 0)
        return false;
    // DOS lets go of the handle even when the close reports an error.
    if (cpu.ah() == dos_function::close && handles_.erase(cpu.bx) != 0)
        --observed.open_handles;
    fail(cpu, error);
    return true;
}

void SimulatedPc::log_file_call(const CpuRegisters &cpu)
{
    switch (cpu.ah()) {
    case dos_function::open:
        observed.file_log.push_back("open " + program_string(cpu.ds, cpu.dx));
        return;
    case dos_function::seek:
        observed.file_log.push_back("seek " + std::to_string(cpu.al()));
        return;
    case dos_function::read:
        observed.file_log.push_back("read " + std::to_string(cpu.cx));
        return;
    case dos_function::close:
        observed.file_log.push_back("close");
        return;
    default:
        return;
    }
}

// The one drive is C: and every folder hangs from its root, so a folder may
// be named with or without the drive and the leading backslash; a folder
// that holds a file is there even when it was not added itself.
bool SimulatedPc::folder_exists(const std::string &folder) const
{
    auto from_root = [](std::string name) {
        if (name.size() >= 2 && name[1] == ':')
            name.erase(0, 2);
        if (!name.empty() && name[0] == '\\')
            name.erase(0, 1);
        return name;
    };
    const std::string wanted = from_root(folder);
    if (wanted.empty())
        return true;
    for (const auto &[name, file] : files) {
        const std::string path = from_root(name);
        if ((path == wanted && file.directory) || path.starts_with(wanted + "\\"))
            return true;
    }
    return false;
}

void SimulatedPc::dos_open(CpuRegisters &cpu)
{
    std::string name = program_string(cpu.ds, cpu.dx);
    if ((cpu.al() & 0x07) > 2)
        return fail(cpu, dos_error::invalid_access_code);
    std::string upper = upper_case(name);
    size_t slash = upper.find_last_of('\\');
    std::string folder = slash == std::string::npos ? "" : upper.substr(0, slash);
    bool folder_there = folder_exists(folder);
    // A device is found in any directory that is there, but not in one
    // that is not (which is how IF EXIST DIR\NUL tests for a directory).
    const SimFile *file = nullptr;
    if (!is_device_name(upper) || !folder_there) {
        auto found = files.find(upper);
        if (found == files.end())
            return fail(cpu, folder_there ? dos_error::file_not_found : dos_error::path_not_found);
        if (found->second.directory)
            return fail(cpu, dos_error::access_denied);
        file = &found->second;
    }
    uint16_t handle = next_handle_++;
    handles_[handle] = OpenFile{file, 0};
    ++observed.open_handles;
    succeed(cpu, handle);
}

void SimulatedPc::dos_seek(CpuRegisters &cpu, int64_t answer)
{
    auto open_file = handles_.find(cpu.bx);
    if (open_file == handles_.end())
        return fail(cpu, dos_error::invalid_handle);
    if (cpu.al() > 2)
        return fail(cpu, invalid_function);
    OpenFile &f = open_file->second;
    int64_t target = 0; // a device has no length and no position
    if (f.file != nullptr) {
        int32_t offset = int32_t(uint32_t{cpu.cx} << 16 | cpu.dx);
        int64_t base = cpu.al() == 0 ? 0 : cpu.al() == 1 ? f.position : int64_t(f.file->bytes.size());
        target = base + offset;
        if (target < 0)
            return fail(cpu, seek_error);
        // DOS keeps the position in 32 bits; a seek beyond them wraps.
        target &= 0xFFFFFFFF;
        f.position = target;
    }
    if (answer >= 0)
        target = answer;
    cpu.dx = uint16_t(target >> 16);
    succeed(cpu, uint16_t(target));
}

void SimulatedPc::dos_read(CpuRegisters &cpu, int64_t answer)
{
    auto open_file = handles_.find(cpu.bx);
    if (open_file == handles_.end())
        return fail(cpu, dos_error::invalid_handle);
    OpenFile &f = open_file->second;
    // A character device delivers nothing: NUL never has data, and the
    // simulated console has no keys typed. (The program reads one only when
    // a seek was made to lie about its length.)
    if (f.file == nullptr)
        return succeed(cpu, 0);
    int64_t left = std::max<int64_t>(0, int64_t(f.file->bytes.size()) - f.position);
    int64_t delivered = std::min<int64_t>(cpu.cx, left);
    if (answer >= 0)
        delivered = std::min<int64_t>(delivered, answer);
    // After a seek past the end nothing is delivered, and the position may
    // lie beyond the file's bytes (of an empty file, beyond no storage at
    // all): form no pointer there.
    if (delivered > 0)
        std::copy_n(f.file->bytes.begin() + f.position, delivered, address(cpu.ds, cpu.dx, uint32_t(delivered)));
    f.position += delivered;
    succeed(cpu, uint16_t(delivered));
}

void SimulatedPc::dos_close(CpuRegisters &cpu)
{
    if (handles_.erase(cpu.bx) == 0)
        return fail(cpu, dos_error::invalid_handle);
    --observed.open_handles;
    succeed(cpu, 0);
}
