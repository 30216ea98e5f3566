// glyphset-name-check NAME - ends with 0 when GLYPHSET takes NAME as a font
// file name, 1 when it refuses it (and prints the rule's reason on stdout),
// 2 when not given one name. It runs the program's own rule, so that ./try
// decides exactly as GLYPHSET will.
//
// glyphset-name-check --dos-name NAME [--device NAME]... [--taken NAME]...
// prints how NAME reaches GLYPHSET on a DOSBox drive (name/dos_name.h):
// what GLYPHSET's command line names, the file's name on the drive, then
// one line for each note; ends with 0, or 2 for a command line it cannot
// read.
#include "name/check_font_name.h"
#include "name/dos_name.h"
#include "name/name_refusal.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

int print_dos_name(int argc, char **argv)
{
    std::vector<std::string> devices, taken;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option != "--device" && option != "--taken")
            return 2;
        (option == "--device" ? devices : taken).push_back(argv[i + 1]);
    }
    if (argc % 2 == 0)
        return 2;
    const DosName name = make_dos_name(argv[2], devices, taken);
    std::cout << name.typed << '\n' << name.on_drive << '\n';
    for (const std::string &note : name.notes)
        std::cout << note << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--dos-name") {
        const int status = print_dos_name(argc, argv);
        if (status == 2)
            std::cerr << "usage: glyphset-name-check --dos-name NAME [--device NAME]... [--taken NAME]...\n";
        return status;
    }
    if (argc != 2) {
        std::cerr << "usage: glyphset-name-check NAME\n"
                     "       glyphset-name-check --dos-name NAME [--device NAME]... [--taken NAME]...\n";
        return 2;
    }
    if (check_font_name(argv[1]) == -1)
        return 0;
    std::cout << name_refusal(argv[1]).value_or("GLYPHSET's name rule refuses it") << '\n';
    return 1;
}
