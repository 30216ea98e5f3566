// Puts the font image into use: through a resident font service when one
// answers, else straight into the character generator through the BIOS.
#pragma once

#include <stdint.h>

// Installs font_image and writes the result line, which names `name`.
void install_font(const char *name);

// INT 10h AX=1100h: loads `count` glyphs of 16 bytes from the data segment
// at `table_offset` into character generator block `block` (low byte only),
// starting at character code `first`.
void load_font_block(uint16_t table_offset, uint16_t block, uint16_t first, uint16_t count);
