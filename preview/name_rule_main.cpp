// glyphset-name-check NAME - ends with 0 when GLYPHSET takes NAME as a font
// file name, 1 when it refuses it (and prints the rule's reason on stdout),
// 2 when not given one name. It runs the program's own rule, so that ./try
// decides exactly as GLYPHSET will.
#include "name/check_font_name.h"
#include "name/name_refusal.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: glyphset-name-check NAME\n";
        return 2;
    }
    if (check_font_name(argv[1]) == -1)
        return 0;
    std::cout << name_refusal(argv[1]).value_or("GLYPHSET's name rule refuses it") << '\n';
    return 1;
}
