#include "platform/console.h"

#include "platform/dos_calls.h"
#include "platform/program_state.h"

namespace {

// The byte on its way out: DOS is handed an address in the data segment.
PROGRAM_STATE char out_byte;

// Text mode: a line end leaves as CR LF. Each byte goes to DOS at once, so
// nothing waits to be flushed.
void put_char(char c)
{
    static const char line_end[] = "\r\n";
    if (c == '\n') {
        write_standard_output(line_end, 2);
        return;
    }
    out_byte = c;
    write_standard_output(&out_byte, 1);
}

} // namespace

void print(const char *format, const char *name)
{
    for (; *format != 0; ++format) {
        if (*format == '%') { // the only conversion is %s
            for (const char *c = name; *c != 0; ++c)
                put_char(*c);
            ++format;
        } else {
            put_char(*format);
        }
    }
}

void end_program(uint8_t status)
{
    process_exit(status);
}
