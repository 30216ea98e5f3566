// What the video BIOS says about the display. GLYPHSET reads only the
// adapter class; the record keeps its eleven fields, and the query leaves
// the other ten zero.
#pragma once

#include <stdint.h>

struct VideoConfig {
    int16_t pixel_width;  // current graphics mode; 0 in text modes
    int16_t pixel_height; // current graphics mode; 0 in text modes
    int16_t text_columns;
    int16_t text_rows;
    int16_t colour_count;   // 32 in text modes
    int16_t bits_per_pixel; // 0 in text modes
    int16_t video_pages;
    int16_t video_mode;    // as INT 10h AH=0Fh reports it
    int16_t adapter_class; // one of the adapter_* values below
    int16_t monitor_class; // one of the monitor_* values below
    int16_t video_memory;  // KB
};

constexpr int16_t adapter_mda = 1;
constexpr int16_t adapter_cga = 2;
constexpr int16_t adapter_ega = 4;
constexpr int16_t adapter_mcga = 8;
constexpr int16_t adapter_vga = 16;

constexpr int16_t monitor_monochrome = 1;
constexpr int16_t monitor_colour = 2;
constexpr int16_t monitor_enhanced = 4;
constexpr int16_t monitor_analogue = 24;

// Asks the BIOS once, at start-up, before the program's first output. It
// changes nothing on the display.
void detect_video_config();

// Copies what detect_video_config found into `config` and returns it.
VideoConfig *query_video_config(VideoConfig *config);
