#include "platform/console.h"

#include "platform/dos_calls.h"
#include "platform/program_state.h"

namespace {

// Output is gathered here and leaves in few DOS writes.
PROGRAM_STATE char pending[128];
PROGRAM_STATE uint16_t pending_count;

void flush_output()
{
    if (pending_count != 0)
        write_standard_output(pending, pending_count);
    pending_count = 0;
}

void put_byte(char c)
{
    if (pending_count == sizeof pending)
        flush_output();
    pending[pending_count++] = c;
}

// Text mode: a line end leaves as CR LF.
void put_char(char c)
{
    if (c == '\n')
        put_byte('\r');
    put_byte(c);
}

} // namespace

void print(const char *format, const char *name)
{
    for (; *format != 0; ++format) {
        if (format[0] == '%' && format[1] == 's') {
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
    flush_output();
    process_exit(status);
}
