// What the video BIOS says about the display: the class of the adapter that
// is the active display, the one thing GLYPHSET needs to know of it.
#pragma once

#include <stdint.h>

// The adapter classes: one bit each, kept in a byte, always compared whole.
constexpr uint8_t adapter_mda = 1;
constexpr uint8_t adapter_cga = 2;
constexpr uint8_t adapter_ega = 4;
constexpr uint8_t adapter_mcga = 8;
constexpr uint8_t adapter_vga = 16;

// Asks the BIOS once, at start-up, before the program's first output. It
// changes nothing on the display.
void detect_video_config();

// The class that detect_video_config found: one of the adapter_* values.
uint8_t detected_adapter_class();
