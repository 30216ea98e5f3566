// A PC for the host build: BIOS data area, a video BIOS with a character
// generator, an optional resident font service, and a disk of host-made
// files with faults to order. The program reaches it through the platform
// calls that sim/sim_platform.cpp implements.
#pragma once

#include <array>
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
    static void say_yes(CpuRegisters &cpu) { cpu.ax = (cpu.ax & 0xFF00) | 0xFF; }
    Answer installation_check = say_yes; // AX=AFAFh
    Answer font_hand_over = say_yes;     // AX=AF00h
    Answer activation_query = say_yes;   // AX=AFAAh
};

struct SimFile {
    std::vector<uint8_t> bytes;
    bool directory = false;
};

// Faults of the next opened file.
struct FileFaults {
    bool note_position_fails = false; // seek method 1
    bool seek_end_fails = false;      // seek method 2
    int short_read = -1;              // when 0 or above, a read delivers at most this many bytes
    bool read_fails = false;          // the file vanished, a disk error
    bool close_fails = false;
};

// Everything the program did to the machine; it survives the end of a run.
struct Observed {
    std::string output;                      // bytes on standard output
    std::vector<uint8_t> plane2;             // character generator: 8 blocks of 256 slots of 32 bytes
    std::vector<CpuRegisters> font_loads;    // every AX=1100h as received
    std::vector<CpuRegisters> service_calls; // every AH=AFh as received
    std::vector<uint8_t> service_font;       // what the hand-over addressed at DS:BX
    std::vector<std::string> file_log;       // "open NAME", "seek M", "read N", "close"
    int32_t open_handles = 0;
    std::map<std::string, std::string> notes; // what a test's own code wants back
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
    FileFaults faults;
    Observed observed;

    void add_file(const std::string &name, std::vector<uint8_t> bytes);
    void add_directory(const std::string &name);

    // The glyph bytes (16 of each 32-byte slot) of character generator `block`.
    std::vector<uint8_t> block_glyphs(int block) const;

    // The machine side of the platform calls.
    void interrupt(uint8_t vector, CpuRegisters &cpu);
    uint8_t real_byte(uint16_t segment, uint16_t offset) const;
    int16_t open(const char *name);
    int32_t seek(int16_t handle, int32_t offset, uint8_t method);
    int16_t read(int16_t handle, void *buffer, uint16_t count);
    int16_t close(int16_t handle);

    // The simulated PC that the platform calls reach.
    static SimulatedPc *current;

private:
    struct OpenFile {
        const SimFile *file; // null for a character device
        int32_t position;
        FileFaults faults;
    };
    std::array<uint8_t, 0x100000> memory_{};
    std::map<int16_t, OpenFile> handles_;
    int16_t next_handle_ = 5; // 0-4 are the standard devices

    uint8_t *address(uint16_t segment, uint16_t offset, uint32_t length);
    void video_interrupt(CpuRegisters &cpu);
    void answer_state(CpuRegisters &cpu);
    void load_font(const CpuRegisters &cpu);
    void service_interrupt(CpuRegisters &cpu);
};

// Bytes of the program's own data segment, at `offset`, for the BIOS to read
// or write; null when the offset names none of the program's objects.
uint8_t *program_memory(uint16_t offset, uint32_t length);

std::string upper_case(std::string text);
