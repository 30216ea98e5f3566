#include "video/install_font.h"

#include "font/font_image.h"
#include "platform/call_record.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/program_state.h"

namespace {

// One record carries each service call's answer into the next call: the
// service gets back in BX, CX, DX, SI and DI what it returned there the call
// before.
PROGRAM_STATE CpuRegisters service_record;

// The resident font service shares INT 10h under AH=AFh and says yes with
// FFh in AL.
constexpr uint16_t service_installation_check = 0xAFAF;
constexpr uint16_t service_font_hand_over = 0xAF00;
constexpr uint16_t service_activation_query = 0xAFAA;
constexpr uint8_t service_yes = 0xFF;

// DS and ES hold the data segment at every call, as the program's own
// environment has them between interrupts; BP carries nothing.
bool call_service(uint16_t function)
{
    service_record.ax = function;
    service_record.bp = 0;
    service_record.ds = service_record.es = data_segment();
    interrupt_call(Vector::video_bios, &service_record);
    return service_record.al() == service_yes;
}

} // namespace

void load_font_block(uint16_t table_offset, uint16_t block, uint16_t first, uint16_t count)
{
    fresh_call_record(0x1100); // load user font, keep character height and rows
    call_record.bx = glyph_height << 8 | (block & 0xFF);
    call_record.cx = count;
    call_record.dx = first;
    call_record.bp = table_offset;
    interrupt_call(Vector::video_bios, &call_record);
}

void install_font(const char *name)
{
    bool service_present = call_service(service_installation_check);
    if (service_present) {
        service_record.bx = near_offset(font_image);
        call_service(service_font_hand_over);
    } else {
        load_font_block(near_offset(font_image), 0, 0, glyph_count);
    }
    // Knowing service_present in each branch, the optimiser would copy the
    // print below into both; an empty asm that may change it keeps the one
    // copy (11 bytes less).
    asm("" : "+r"(service_present));
    print("EGA font \"%s\" loaded", name);
    // The activation query follows the first part of the line; without a
    // service the BIOS load is in effect at once.
    bool active = !service_present || call_service(service_activation_query);
    print(active ? " & activated.\n" : ", but not activated.\n");
}
