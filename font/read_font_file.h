// Turns the argument into the name that is opened and reads the font file.
#pragma once

#include <stdint.h>

// Room for 64 typed characters, ".FNT" and the terminating zero.
constexpr uint16_t working_name_size = 69;

// The name that is opened and shown in messages.
extern char working_name[working_name_size];

enum class FontReadResult : uint8_t {
    loaded,       // font_image holds the file
    cannot_open,  // nothing was read and nothing is open
    wrong_length, // not exactly 4,096 bytes; the file has been closed
};

// Forms working_name from `argument` (appending ".FNT" when it holds no
// dot), then opens, length-checks and reads the file into font_image.
// No file is open on return.
FontReadResult read_font_file(const char *argument);
