// The driver's texts (the banner, the usage line and the message of each
// failure) and the exit status of each outcome. The result line of a
// successful run is install_font's (video/install_font.cpp); the two
// refusals made before the program runs, for the processor and the memory,
// are the start-up's (dos/start.S).
#pragma once

#include <stdint.h>

constexpr char banner_text[] = "\nGLYPHSET - EGA font loader v1.3\n"
                               "Installs a 256-character, 16-line font on an EGA or VGA.\n"
                               "\n";
constexpr char adapter_required_text[] = "Enhanced Graphics Adapter is required !\n\a";
constexpr char usage_text[] = "Format: GLYPHSET [d:][\\path\\]filename[.ext|.FNT]\n";
constexpr char invalid_name_text[] = "\"%s\" is an invalid file name !\n\a";
constexpr char does_not_exist_text[] = "\"%s\" does not exist !\n\a";
constexpr char not_a_font_text[] = "\"%s\" doesn't appear to be a font file !\n\a";

// For batch files: IF ERRORLEVEL n.
constexpr uint8_t exit_installed = 0;
constexpr uint8_t exit_wrong_adapter = 1;
constexpr uint8_t exit_no_argument = 2;
constexpr uint8_t exit_invalid_name = 3;
constexpr uint8_t exit_cannot_open = 4;
constexpr uint8_t exit_not_a_font = 5;
