#include "font/read_font_file.h"

#include "font/font_image.h"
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

// The file's length as a 32-bit count, or -1 when it cannot be found. The
// position is put back where it was.
int32_t file_length(int16_t handle)
{
    int32_t here = file_seek(handle, 0, seek_from_here);
    if (here == -1)
        return -1;
    int32_t end = file_seek(handle, 0, seek_from_end);
    file_seek(handle, here, seek_from_start);
    return end;
}

} // namespace

FontReadResult read_font_file(const char *argument)
{
    form_working_name(argument);
    int16_t handle = file_open_read(working_name);
    if (handle == -1)
        return FontReadResult::cannot_open;

    // A read that falls short (the file shrank, a disk error) would leave
    // part of the font blank, so it counts as a wrong length too.
    bool whole =
        file_length(handle) == font_image_size && file_read(handle, font_image, font_image_size) == font_image_size;
    file_close(handle);
    return whole ? FontReadResult::loaded : FontReadResult::wrong_length;
}
