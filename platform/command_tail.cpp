#include "platform/command_tail.h"

namespace {

bool is_separator(uint8_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

int split_command_tail(const uint8_t *tail, char *word, char **argv, char *program)
{
    uint16_t length = tail[0] > command_tail_max ? command_tail_max : tail[0];
    const uint8_t *at = tail + 1;
    const uint8_t *end = at + length; // unless a CR comes first

    int argc = 0;
    argv[argc++] = program;
    while (at != end && *at != '\r' && is_separator(*at))
        ++at;
    if (at != end && *at != '\r') {
        argv[argc++] = word;
        bool quoted = false;
        for (; at != end && *at != '\r' && (quoted || !is_separator(*at)); ++at) {
            if (*at == '"')
                quoted = !quoted;
            else
                *word++ = static_cast<char>(*at);
        }
        *word = 0;
    }
    argv[argc] = nullptr;
    return argc;
}
