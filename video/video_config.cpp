#include "video/video_config.h"

#include "platform/platform.h"
#include "platform/program_state.h"

namespace {

PROGRAM_STATE VideoConfig detected;

// The functionality/state call fills this; its first four bytes point at
// the BIOS's static functionality table.
PROGRAM_STATE uint8_t state_buffer[64];

// One standard mode's layout: pixel sizes divided by 8 and by 2, bits per
// pixel (0 in text modes), and the memory one page takes in KB (255 for mode
// 13h, which has one page whatever the memory).
struct ModeLayout {
    uint8_t width_8, height_2, bits, page_kb;
};
constexpr ModeLayout text_40 = {0, 0, 0, 2}, text_80 = {0, 0, 0, 4};
constexpr ModeLayout none = {0, 0, 0, 0};
// clang-format off
constexpr ModeLayout mode_layouts[] = {
    text_40,          text_40,          text_80,           text_80,  // 00h-03h
    {40, 100, 2, 16}, {40, 100, 2, 16}, {80, 100, 1, 16},  text_80,  // 04h-07h
    none,             none,             none,              none,     // 08h-0Bh
    none,             {40, 100, 4, 32}, {80, 100, 4, 63},            // 0Ch-0Eh
    {80, 175, 2, 55}, {80, 175, 4, 110},                             // 0Fh-10h
    {80, 240, 1, 38}, {80, 240, 4, 150}, {40, 100, 8, 255},          // 11h-13h
};
// clang-format on

uint8_t equipment_display_bits()
{
    return read_real_byte(0x0040, 0x0010) & 0x30;
}

CpuRegisters video_call(uint16_t ax, uint16_t bx)
{
    SegmentRegisters segments;
    read_segment_registers(&segments);
    CpuRegisters cpu = {};
    cpu.ax = ax;
    cpu.bx = bx;
    cpu.di = near_offset(state_buffer);
    cpu.ds = cpu.es = segments.ds;
    interrupt_call(Vector::video_bios, &cpu);
    return cpu;
}

// A VGA answers AX=1A00h with display combination 07h (monochrome analogue)
// or 08h (colour analogue).
bool display_combination_is_vga()
{
    CpuRegisters cpu = video_call(0x1A00, 0);
    uint8_t code = cpu.bx & 0xFF;
    return (cpu.ax & 0xFF) == 0x1A && (code == 0x07 || code == 0x08);
}

// Functionality/state call (AH=1Bh): answered by an MCGA or a VGA.
bool ask_functionality_state(VideoConfig *config)
{
    CpuRegisters cpu = video_call(0x1B00, 0);
    if ((cpu.ax & 0xFF) != 0x1B)
        return false;
    uint16_t table_offset = state_buffer[0] | state_buffer[1] << 8;
    uint16_t table_segment = state_buffer[2] | state_buffer[3] << 8;
    uint8_t modes_10_to_13 = read_real_byte(table_segment, table_offset + 2) & 0x0F;
    if (modes_10_to_13 != 0)
        config->adapter_class = modes_10_to_13 & 0x04 ? adapter_vga : adapter_mcga;
    else // Some VGA BIOSes list no mode here at all; the table then says nothing.
        config->adapter_class = display_combination_is_vga() ? adapter_vga : adapter_mcga;
    config->monitor_class = monitor_analogue;
    config->video_memory = 64 * (state_buffer[0x31] + 1);
    return true;
}

// EGA information call (AH=12h, BL=10h). Valid only from an EGA that is the
// active display: its colour/monochrome answer must match the equipment word.
bool ask_ega_information(VideoConfig *config, bool monochrome)
{
    CpuRegisters cpu = video_call(0x1200, 0x0010);
    uint8_t memory_code = cpu.bx & 0xFF;
    uint8_t answers_mono = cpu.bx >> 8;
    if (memory_code > 3 || answers_mono != (monochrome ? 1 : 0))
        return false;
    config->adapter_class = adapter_ega;
    uint8_t switches = cpu.cx & 0x0F;
    if (switches == 9)
        config->monitor_class = monitor_enhanced;
    else if (switches > 9)
        config->monitor_class = monitor_monochrome;
    config->video_memory = 64 * (memory_code + 1);
    return true;
}

void fill_mode_layout(VideoConfig *config)
{
    CpuRegisters cpu = video_call(0x0F00, 0);
    uint8_t mode = cpu.ax & 0xFF;
    config->video_mode = mode;
    config->text_columns = cpu.ax >> 8;
    ModeLayout layout = mode < sizeof mode_layouts / sizeof mode_layouts[0] ? mode_layouts[mode] : none;
    config->pixel_width = layout.width_8 * 8;
    config->pixel_height = layout.height_2 * 2;
    config->bits_per_pixel = layout.bits;
    config->colour_count = layout.bits == 0 ? 32 : 1 << layout.bits;
    config->text_rows = layout.height_2 == 240 ? 30 : 25;
    if (layout.page_kb != 0) {
        int16_t pages = config->video_memory / layout.page_kb;
        config->video_pages = pages < 1 ? 1 : pages > 8 ? 8 : pages;
    }
}

} // namespace

void detect_video_config()
{
    bool monochrome = equipment_display_bits() == 0x30;
    detected.adapter_class = adapter_cga;
    detected.monitor_class = monitor_colour;
    detected.video_memory = 16;
    if (!ask_functionality_state(&detected) && !ask_ega_information(&detected, monochrome) && monochrome) {
        detected.adapter_class = adapter_mda;
        detected.monitor_class = monitor_monochrome;
        detected.video_memory = 4;
    }
    fill_mode_layout(&detected);
}

VideoConfig *query_video_config(VideoConfig *config)
{
    *config = detected;
    return config;
}
