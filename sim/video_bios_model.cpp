#include "sim/video_bios_model.h"

namespace video_models {

VideoBiosModel mda()
{
    VideoBiosModel m;
    m.equipment = 0x36;
    m.mode = 7;
    return m;
}

VideoBiosModel cga()
{
    return VideoBiosModel{};
}

VideoBiosModel ega()
{
    VideoBiosModel m;
    m.answers_ega_info = true;
    return m;
}

VideoBiosModel ega_mono()
{
    VideoBiosModel m = ega();
    m.equipment = 0x36;
    m.ega_bh = 1;
    m.ega_cl = 0x0B;
    m.mode = 7;
    return m;
}

VideoBiosModel ega_beside_mda()
{
    VideoBiosModel m = ega();
    m.equipment = 0x36;
    m.mode = 7;
    return m;
}

VideoBiosModel ega_mono_colour_equipment()
{
    VideoBiosModel m = ega();
    m.ega_bh = 1;
    return m;
}

VideoBiosModel ega_bad_memory_code()
{
    VideoBiosModel m = ega();
    m.ega_bl = 4;
    return m;
}

VideoBiosModel mcga()
{
    VideoBiosModel m;
    m.answers_state = true;
    m.table_modes = 0x0A; // 11h and 13h
    m.state_memory_code = 0;
    m.answers_combination = true;
    m.combination_code = 0x0C;
    return m;
}

VideoBiosModel vga()
{
    VideoBiosModel m = ega();
    m.answers_state = true;
    m.answers_combination = true;
    return m;
}

VideoBiosModel vga_empty_table()
{
    VideoBiosModel m = vga();
    m.table_modes = 0x00;
    return m;
}

} // namespace video_models
