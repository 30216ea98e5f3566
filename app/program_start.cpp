#include "app/glyphset.h"
#include "platform/command_tail.h"
#include "video/video_config.h"

namespace {

constexpr int most_words = 64;
char program_name[] = "GLYPHSET";

} // namespace

void program_start(const uint8_t *tail)
{
    char words[command_words_size];
    char *argv[most_words + 2];
    int argc = split_command_tail(tail, words, argv, most_words, program_name);
    // Once, before the driver's first output.
    detect_video_config();
    glyphset_main(argc, argv);
}
