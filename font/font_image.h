// The glyphs as read from the font file: 256 characters of 16 scan lines,
// code 00h first, top line first, bit 7 the leftmost pixel.
#pragma once

#include <stdint.h>

constexpr uint16_t glyph_count = 256;
constexpr uint16_t glyph_height = 16;
constexpr uint16_t font_image_size = glyph_count * glyph_height; // 4,096

extern uint8_t font_image[font_image_size];
