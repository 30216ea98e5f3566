// What a simulated display adapter's BIOS answers. Each call it does not
// answer comes back with the registers as they went in, as on real BIOSes.
#pragma once

#include <stdint.h>

struct VideoBiosModel {
    uint8_t equipment = 0x26; // low byte of 0040:0010; bits 4-5 set = 80x25 mono

    bool answers_state = false;    // AH=1Bh functionality/state
    uint8_t table_modes = 0x0F;    // static functionality table byte 2 (modes 10h-13h)
    uint8_t state_memory_code = 3; // state buffer byte 31h: 64 KB units less one

    bool answers_ega_info = false; // AH=12h BL=10h
    uint8_t ega_bl = 3;            // memory code
    uint8_t ega_bh = 0;            // 0 colour, 1 monochrome
    uint8_t ega_cl = 9;            // switch setting

    bool answers_combination = false; // AX=1A00h
    uint8_t combination_code = 0x08;

    uint8_t mode = 3; // AH=0Fh
    uint8_t columns = 80;
};

namespace video_models {

VideoBiosModel mda();
VideoBiosModel cga();
VideoBiosModel ega();                       // colour, the active display
VideoBiosModel ega_mono();                  // monochrome, the active display
VideoBiosModel ega_beside_mda();            // answers colour, MDA active
VideoBiosModel ega_mono_colour_equipment(); // answers mono, colour equipment word
VideoBiosModel ega_bad_memory_code();       // answers with BL above 3
VideoBiosModel mcga();
VideoBiosModel vga();
// A VGA BIOS whose static functionality table lists no mode 10h-13h.
VideoBiosModel vga_empty_table();

} // namespace video_models
