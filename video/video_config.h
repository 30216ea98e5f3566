// What the video BIOS says about the display: the video configuration
// record, whose eleven fields keep the layout that the query is defined
// for. GLYPHSET reads only the adapter class, and only that field is ever
// filled in; the query leaves the other ten zero.
#pragma once

#include <stdint.h>

struct VideoConfig {
    int16_t pixel_width;
    int16_t pixel_height;
    int16_t text_columns;
    int16_t text_rows;
    int16_t colour_count;
    int16_t bits_per_pixel;
    int16_t video_pages;
    int16_t video_mode;
    int16_t adapter_class; // one of the adapter_* values below
    int16_t monitor_class;
    int16_t video_memory;
};

constexpr int16_t adapter_mda = 1;
constexpr int16_t adapter_cga = 2;
constexpr int16_t adapter_ega = 4;
constexpr int16_t adapter_mcga = 8;
constexpr int16_t adapter_vga = 16;

// Asks the BIOS once, at start-up, before the program's first output. It
// changes nothing on the display.
void detect_video_config();

// Copies what detect_video_config found into `config` and returns it.
VideoConfig *query_video_config(VideoConfig *config);
