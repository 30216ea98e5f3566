// Draws a text screen as the adapter shows it, from what was read back of
// it (preview/screen_dump.h), not from any font file.
#pragma once

#include "glyphset_font/png_file.h"
#include "preview/screen_dump.h"

#include <stdexcept>

struct RenderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The screen pixel for pixel: on a VGA with its cell width, height, palette
// and DAC as read back; on an EGA 8 x 14 cells in mode 3's colours. Throws
// RenderError for a screen it cannot draw (not a colour text mode, a
// character map other than block 0).
glyphset_font::RgbImage render_screen(const ScreenDump &dump);
