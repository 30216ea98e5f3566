// What a simulated display adapter's BIOS answers. Each call it does not
// answer comes back with the registers as they went in, as on real BIOSes.
#pragma once

#include <stdint.h>

struct VideoBiosModel {
    uint8_t equipment = 0x26; // low byte of 0040:0010; bits 4-5 = 10b: 80x25 colour

    bool answers_state = false; // AH=1Bh functionality/state
    uint8_t table_modes = 0x0F; // static functionality table byte 2 (modes 10h-13h)

    bool answers_ega_info = false; // AH=12h BL=10h
    uint8_t ega_bl = 3;            // memory code
    uint8_t ega_bh = 0;            // 0 colour, 1 monochrome

    bool answers_combination = false; // AX=1A00h
    uint8_t combination_code = 0x08;
};

// The adapters the tests run on, as one table.
namespace video_models {

// clang-format off
inline constexpr VideoBiosModel
    mda                       = {.equipment = 0x36},
    cga                       = {},
    ega                       = {.answers_ega_info = true},               // colour, the active display
    ega_mono                  = {.equipment = 0x36, .answers_ega_info = true, .ega_bh = 1},
    ega_beside_mda            = {.equipment = 0x36, .answers_ega_info = true}, // answers colour, MDA active
    ega_mono_colour_equipment = {.answers_ega_info = true, .ega_bh = 1},  // answers mono, colour equipment word
    ega_bad_memory_code       = {.answers_ega_info = true, .ega_bl = 4},  // answers with BL above 3
    mcga                      = {.answers_state = true, .table_modes = 0x0A /* 11h and 13h */,
                                 .answers_combination = true, .combination_code = 0x0C},
    vga                       = {.answers_state = true, .answers_ega_info = true, .answers_combination = true},
    // A VGA BIOS whose static functionality table lists no mode 10h-13h.
    vga_empty_table           = {.answers_state = true, .table_modes = 0x00, .answers_ega_info = true,
                                 .answers_combination = true};
// clang-format on

} // namespace video_models
