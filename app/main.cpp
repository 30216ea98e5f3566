// GLYPHSET: installs a 16-line EGA/VGA font from a 4,096-byte file.
//
// The run is one fixed sequence: banner, adapter, argument, name, file,
// install. Each failure writes its message and ends with its own status,
// so batch files can tell the outcomes apart with IF ERRORLEVEL.

#include "app/glyphset.h"
#include "app/messages.h"
#include "font/read_font_file.h"
#include "name/check_font_name.h"
#include "platform/console.h"
#include "video/check_adapter.h"
#include "video/install_font.h"

namespace {

// A failure: its message, then the end of the process with its status.
[[noreturn, gnu::noinline]] void fail(const char *message, const char *name, uint8_t status)
{
    print(message, name);
    end_program(status);
}

} // namespace

void glyphset_main(int argc, char **argv)
{
    print(banner_text);
    if (check_adapter() == 0)
        fail(adapter_required_text, nullptr, exit_wrong_adapter);
    if (argc <= 1)
        fail(usage_text, nullptr, exit_no_argument);
    const char *argument = argv[1];
    if (check_font_name(argument) == 0)
        fail(invalid_name_text, argument, exit_invalid_name);
    switch (read_font_file(argument)) {
    case FontReadResult::cannot_open:
        fail(does_not_exist_text, working_name, exit_cannot_open);
    case FontReadResult::wrong_length:
        fail(not_a_font_text, working_name, exit_not_a_font);
    case FontReadResult::loaded:
        break;
    }
    install_font(working_name);
    end_program(exit_installed);
}
