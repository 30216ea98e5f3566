#include "video/video_config.h"

#include "platform/call_record.h"
#include "platform/platform.h"
#include "platform/program_state.h"

namespace {

PROGRAM_STATE uint8_t adapter_class;

// The functionality/state call fills this; its first four bytes point at
// the BIOS's static functionality table.
PROGRAM_STATE uint8_t state_buffer[64];

// The queries read their answers from the shared record.
CpuRegisters &video_record = call_record;

uint8_t equipment_display_bits()
{
    return read_real_byte(0x0040, 0x0010) & 0x30;
}

// One INT 10h query from a fresh record: AX and BX as given, ES:DI the
// state buffer. The answer is in video_record.
__attribute__((noinline)) void video_call(uint16_t ax, uint16_t bx)
{
    fresh_call_record(ax);
    video_record.bx = bx;
    video_record.di = near_offset(state_buffer);
    interrupt_call(Vector::video_bios, &video_record);
}

// A VGA answers AX=1A00h with display combination 07h (monochrome analogue)
// or 08h (colour analogue).
bool display_combination_is_vga()
{
    video_call(0x1A00, 0);
    return video_record.al() == 0x1A && (video_record.bl() == 0x07 || video_record.bl() == 0x08);
}

// Functionality/state call (AH=1Bh): answered by an MCGA or a VGA.
bool ask_functionality_state()
{
    video_call(0x1B00, 0);
    if (video_record.al() != 0x1B)
        return false;
    uint16_t table_offset = state_buffer[0] | state_buffer[1] << 8;
    uint16_t table_segment = state_buffer[2] | state_buffer[3] << 8;
    uint8_t modes_10_to_13 = read_real_byte(table_segment, table_offset + 2) & 0x0F;
    if (modes_10_to_13 != 0)
        adapter_class = (modes_10_to_13 & 0x04) != 0 ? adapter_vga : adapter_mcga;
    else // Some VGA BIOSes list no mode here at all; the table then says nothing.
        adapter_class = display_combination_is_vga() ? adapter_vga : adapter_mcga;
    return true;
}

// EGA information call (AH=12h, BL=10h). Valid only from an EGA that is the
// active display: its colour/monochrome answer must match the equipment word.
bool ask_ega_information(bool monochrome)
{
    video_call(0x1200, 0x0010);
    uint8_t memory_code = video_record.bl();
    uint8_t answers_mono = video_record.bh();
    if (memory_code > 3 || answers_mono != (monochrome ? 1 : 0))
        return false;
    adapter_class = adapter_ega;
    return true;
}

} // namespace

void detect_video_config()
{
    bool monochrome = equipment_display_bits() == 0x30;
    // Without an answer to either call: an MDA or a CGA, by the equipment word.
    adapter_class = monochrome ? adapter_mda : adapter_cga;
    if (!ask_functionality_state())
        ask_ega_information(monochrome);
}

uint8_t detected_adapter_class()
{
    return adapter_class;
}
