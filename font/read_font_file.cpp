#include "font/read_font_file.h"

#include "font/font_image.h"
#include "platform/call_record.h"
#include "platform/dos_calls.h"
#include "platform/program_state.h"

PROGRAM_STATE uint8_t font_image[font_image_size];
PROGRAM_STATE char working_name[working_name_size];

namespace {

constexpr uint8_t seek_from_start = 0;
constexpr uint8_t seek_from_here = 1;
constexpr uint8_t seek_from_end = 2;

void form_working_name(const char *argument)
{
    static const char default_extension[] = ".FNT";
    // What follows the copied argument: the extension and its zero, or,
    // once a dot has been copied, only the zero.
    const char *ending = default_extension;
    // A checked argument has at most 64 characters; the bound keeps the
    // buffer safe whatever the caller hands in.
    char *to = working_name;
    for (const char *from = argument; *from != 0 && to != working_name + (working_name_size - sizeof default_extension);
         ++from) {
        if (*from == '.')
            ending = default_extension + sizeof default_extension - 1;
        *to++ = *from;
    }
    __builtin_memcpy(to, ending, default_extension + sizeof default_extension - ending);
}

// True when the open file is exactly as long as a font image; false too
// when its length cannot be found. The position is put back where it was.
bool has_font_length()
{
    if (!file_seek(0, 0, seek_from_here))
        return false;
    uint16_t here_high = call_record.dx, here_low = call_record.ax;
    file_seek(0, 0, seek_from_end);
    // Zero only when that seek succeeded (carry clear) at exactly 4,096
    // bytes. Tested part by part, with a branch each, the compiler copies the
    // restoring seek into each outcome: 14 bytes more.
    int off = call_record.carry | call_record.dx | (call_record.ax ^ font_image_size);
    file_seek(here_high, here_low, seek_from_start);
    return off == 0;
}

} // namespace

FontReadResult read_font_file(const char *argument)
{
    form_working_name(argument);
    if (!file_open_read(working_name))
        return FontReadResult::cannot_open;

    // A read that falls short (the file shrank, a disk error) would leave
    // part of the font blank, so it counts as a wrong length too.
    bool whole = has_font_length() && file_read(font_image, font_image_size) == font_image_size;
    file_close();
    return whole ? FontReadResult::loaded : FontReadResult::wrong_length;
}
