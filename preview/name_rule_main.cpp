// glyphset-name-check NAME - ends with 0 when GLYPHSET takes NAME as a font
// file name, 1 when it refuses it, 2 when not given one name. It runs the
// program's own rule, so that ./try decides exactly as GLYPHSET will.
#include "name/check_font_name.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: glyphset-name-check NAME\n";
        return 2;
    }
    return check_font_name(argv[1]) == -1 ? 0 : 1;
}
