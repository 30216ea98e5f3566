/* The interrupt vectors that GLYPHSET issues: one definition, read by the
   C++ code and by the glove box's assembly. */
#pragma once

#define VIDEO_BIOS_VECTOR 0x10
#define DOS_VECTOR 0x21
