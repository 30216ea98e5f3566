// A PC for the host build: BIOS data area, a video BIOS with a character
// generator, an optional resident font service, and DOS (INT 21h) with a
// disk of host-made files, handles, devices, and faults answered as DOS
// answers them. The program reaches it through the seam that
// sim/sim_platform.cpp implements.
#pragma once

#include <functional>
#include <map>
#include <stdint.h>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sim/video_bios_model.h"

// The resident font service (INT 10h AH=AFh). Each answer is a script that
// may change any register; by default it sets AL to FFh and nothing else.
struct FontServiceModel {
    using Answer = std::function<void(CpuRegisters &)>;
    static void say_yes(CpuRegisters &cpu) { cpu.set_al(0xFF); }
    Answer installation_check = say_yes; // AX=AFAFh
    Answer font_hand_over = say_yes;     // AX=AF00h
    Answer activation_query = say_yes;   // AX=AFAAh
};

// The error codes DOS returns in AX with the carry flag set.
namespace dos_error {
constexpr uint16_t file_not_found = 0x02;
constexpr uint16_t path_not_found = 0x03;
constexpr uint16_t too_many_open_files = 0x04;
constexpr uint16_t access_denied = 0x05;
constexpr uint16_t invalid_handle = 0x06;
constexpr uint16_t invalid_access_code = 0x0C;
constexpr uint16_t sharing_violation = 0x20;
} // namespace dos_error

// The INT 21h functions the simulated DOS answers.
namespace dos_function {
constexpr uint8_t open = 0x3D;
constexpr uint8_t close = 0x3E;
constexpr uint8_t read = 0x3F;
constexpr uint8_t write = 0x40;
constexpr uint8_t seek = 0x42;
constexpr uint8_t exit = 0x4C;
} // namespace dos_function

// One fault, answered instead of what DOS would have done, at every call
// that matches it: function `function` (AH), and for a seek only method
// `method` (AL) when that is 0 or above.
struct DosFault {
    uint8_t function = 0;
    int method = -1;
    uint16_t error = 0;  // not 0: carry, with this error code in AX
    int64_t answer = -1; // error 0: a seek returns this position; a read delivers at most this many bytes
};

struct SimFile {
    std::vector<uint8_t> bytes;
    bool directory = false;
};

// Everything the program did to the machine.
struct Observed {
    std::string output;                      // bytes on standard output
    std::vector<uint8_t> plane2;             // character generator: plane 2, 64 KB (see block_offset)
    std::vector<CpuRegisters> font_loads;    // every AX=1100h as received
    std::vector<CpuRegisters> service_calls; // every AH=AFh as received
    std::vector<uint8_t> service_font;       // what the hand-over addressed at DS:BX
    std::vector<CpuRegisters> dos_calls;     // every INT 21h as received
    std::vector<std::string> file_log;       // "open NAME", "seek M", "read N", "close"
    int32_t open_handles = 0;                // opened and not closed
};

// How a run ends on the host: INT 21h AH=4Ch throws this out of the
// program, back to the runner.
struct ProcessExit {
    uint8_t status;
};

class SimulatedPc {
public:
    static constexpr uint16_t program_segment = 0x2000; // CS = DS = ES = SS, as for a .COM
    static constexpr uint16_t slot_bytes = 32;

    SimulatedPc();

    VideoBiosModel video;
    bool service_loaded = false;
    FontServiceModel service;
    std::map<std::string, SimFile> files; // keys in upper case, as DOS matches them
    std::vector<DosFault> dos_faults;
    // When 0 or above: INT 21h call number `fail_call` (0 the first) of the
    // run returns carry with `fail_call_error`, whatever it is.
    int fail_call = -1;
    uint16_t fail_call_error = dos_error::access_denied;
    Observed observed;

    void add_file(const std::string &name, std::vector<uint8_t> bytes);
    void add_directory(const std::string &name);

    // Where character generator block `block` (0-7) starts in plane 2: an
    // EGA or VGA keeps blocks 0-3 16 KB apart and puts 4-7 8 KB above them.
    static size_t block_offset(int block);

    // The glyph bytes (16 of each 32-byte slot) of character generator `block`.
    std::vector<uint8_t> block_glyphs(int block) const;

    // The machine side of the seam.
    void interrupt(Vector vector, CpuRegisters &cpu);
    uint8_t real_byte(uint16_t segment, uint16_t offset) const;
    uint16_t near_offset(const void *object);

    // The simulated PC that the seam reaches.
    static SimulatedPc *current;

private:
    struct OpenFile {
        const SimFile *file; // null for a character device
        int64_t position;    // 0 to FFFFFFFFh, as DOS keeps it
    };
    std::map<uint16_t, OpenFile> handles_;
    uint16_t next_handle_ = 5; // 0-4 are the standard devices
    // The host has no 64 KB data segment, so each static object that the
    // program hands to DOS or the BIOS gets a window of its own in a
    // pretend one.
    std::vector<const uint8_t *> windows_;

    uint8_t *address(uint16_t segment, uint16_t offset, uint32_t length);
    std::string program_string(uint16_t segment, uint16_t offset);
    void video_interrupt(CpuRegisters &cpu);
    void answer_state(CpuRegisters &cpu);
    void load_font(const CpuRegisters &cpu);
    void service_interrupt(CpuRegisters &cpu);
    void dos_interrupt(CpuRegisters &cpu);
    void log_file_call(const CpuRegisters &cpu);
    bool answer_fault(CpuRegisters &cpu, int64_t &answer);
    bool folder_exists(const std::string &folder) const;
    void dos_open(CpuRegisters &cpu);
    void dos_seek(CpuRegisters &cpu, int64_t answer);
    void dos_read(CpuRegisters &cpu, int64_t answer);
    void dos_close(CpuRegisters &cpu);
};

std::string upper_case(std::string text);
