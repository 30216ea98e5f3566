#include "platform/command_tail.h"

namespace {

bool is_separator(uint8_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

int split_command_tail(const uint8_t *tail, char *words, char **argv, int max_words, char *program)
{
    uint16_t length = tail[0] > command_tail_max ? command_tail_max : tail[0];
    const uint8_t *at = tail + 1;
    const uint8_t *end = at;
    while (end != at + length && *end != '\r')
        ++end;

    int argc = 0;
    argv[argc++] = program;
    char *out = words;
    while (argc <= max_words) {
        while (at != end && is_separator(*at))
            ++at;
        if (at == end)
            break;
        argv[argc++] = out;
        bool quoted = false;
        for (; at != end && (quoted || !is_separator(*at)); ++at) {
            if (*at == '"')
                quoted = !quoted;
            else
                *out++ = static_cast<char>(*at);
        }
        *out++ = 0;
    }
    argv[argc] = nullptr;
    return argc;
}
