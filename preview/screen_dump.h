// What the SCREEN helper reads back from an EGA or VGA in text mode: the
// text buffer, character generator block 0, and on a VGA the registers that
// decide how the text is drawn, the palette and the DAC.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

enum class Adapter : uint8_t { ega = 0, vga = 1 };

// VGA registers as read back; an EGA's cannot be read and stay zero.
struct VgaRegisters {
    uint8_t clocking_mode = 0;   // sequencer 01h: bit 0 set for 8-dot cells
    uint8_t mode_control = 0;    // attribute controller 10h
    uint8_t colour_select = 0;   // attribute controller 14h
    uint8_t max_scan_line = 0;   // CRTC 09h: bits 0-4 are the cell height - 1
    uint8_t char_map_select = 0; // sequencer 03h
    uint8_t dac_mask = 0;        // port 3C6h
};

struct ScreenDump {
    static constexpr size_t text_bytes = 4000;
    static constexpr size_t plane2_bytes = 8192;
    static constexpr size_t slot_bytes = 32; // plane 2 holds 32 lines per character
    static constexpr size_t palette_bytes = 17;
    static constexpr size_t dac_bytes = 768;
    static constexpr size_t header_bytes = 16;
    static constexpr size_t file_bytes = header_bytes + text_bytes + plane2_bytes + palette_bytes + dac_bytes;

    Adapter adapter = Adapter::vga;
    uint8_t bios_mode = 3; // from the BIOS data area, like the next three
    uint8_t columns = 80;
    uint8_t rows = 25;
    uint8_t char_height = 16;
    VgaRegisters vga;
    std::array<uint8_t, text_bytes> text{};       // character, attribute
    std::array<uint8_t, plane2_bytes> plane2{};   // block 0
    std::array<uint8_t, palette_bytes> palette{}; // 16 registers, then the overscan
    std::array<uint8_t, dac_bytes> dac{};         // red, green, blue, 6 bits each
};

struct DumpError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the SCREEN helper's file; throws DumpError when it is not one.
ScreenDump parse_screen_dump(std::span<const uint8_t> bytes);
