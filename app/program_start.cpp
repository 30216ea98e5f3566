#include "app/glyphset.h"
#include "platform/command_tail.h"
#include "platform/program_state.h"
#include "video/video_config.h"

namespace {

// DOS 2 does not tell a program its name, and the driver never reads it:
// argv[0] is empty, as C has it for a name the system does not give.
char program_name[] = "";
PROGRAM_STATE char words[command_words_size];
PROGRAM_STATE char *argv[command_argv_size];

} // namespace

void program_start(const uint8_t *tail)
{
    int argc = split_command_tail(tail, words, argv, program_name);
    // Once, before the driver's first output.
    detect_video_config();
    glyphset_main(argc, argv);
}
