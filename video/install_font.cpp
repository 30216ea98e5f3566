#include "video/install_font.h"

#include "font/font_image.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "video/interrupt_calls.h"

namespace {

// One record carries each service call's answer into the next call.
RegisterRecord register_record;
SegmentRecord segment_record;

constexpr uint8_t video_bios = 0x10;

// The resident font service shares INT 10h under AH=AFh and says yes with
// FFh in AL.
constexpr uint16_t service_installation_check = 0xAFAF;
constexpr uint16_t service_font_hand_over = 0xAF00;
constexpr uint16_t service_activation_query = 0xAFAA;
constexpr uint8_t service_yes = 0xFF;

bool service_said_yes()
{
    return (register_record.ax & 0xFF) == service_yes;
}

} // namespace

void load_font_block(uint16_t table_offset, uint16_t block, uint16_t first, uint16_t count)
{
    CpuRegisters cpu = program_registers();
    cpu.ax = 0x1100; // load user font, keep character height and rows
    cpu.bx = glyph_height << 8 | (block & 0xFF);
    cpu.cx = count;
    cpu.dx = first;
    cpu.bp = table_offset;
    interrupt_call(video_bios, &cpu);
}

void install_font(const char *name)
{
    static const char loaded[] = "EGA font \"%s\" loaded";
    static const char activated[] = " & activated.\n";

    register_record.ax = service_installation_check;
    software_interrupt(video_bios, &register_record, &register_record);
    if (!service_said_yes()) {
        load_font_block(near_offset(font_image), 0, 0, glyph_count);
        print(loaded, name);
        print(activated);
        return;
    }

    register_record.ax = service_font_hand_over;
    register_record.bx = near_offset(font_image);
    segment_snapshot(&segment_record);
    software_interrupt_ext(video_bios, &register_record, &register_record, &segment_record);
    print(loaded, name);

    register_record.ax = service_activation_query;
    software_interrupt(video_bios, &register_record, &register_record);
    print(service_said_yes() ? activated : ", but not activated.\n");
}
