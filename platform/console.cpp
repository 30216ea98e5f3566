#include "platform/console.h"

#include "platform/dos_calls.h"
#include "platform/platform.h"

namespace {

// Writes `text` byte by byte from where it lies in the data segment, a line
// end as CR LF; '%' is a conversion only when `name` is given. It calls
// itself once, for the name, which it writes with no conversion: the
// smallest form of the loop (a walk without the call is 37 bytes more).
// NOLINTNEXTLINE(misc-no-recursion)
void put_text(const char *text, const char *name)
{
    for (; *text != 0; ++text) {
        if (*text == '%' && name != nullptr) { // the only conversion is %s
            put_text(name, nullptr);
            ++text;
            continue;
        }
        if (*text == '\n')
            write_standard_output('\r');
        write_standard_output(*text);
    }
}

} // namespace

void print(const char *format, const char *name)
{
    put_text(format, name);
}

void end_program(uint8_t status)
{
    process_exit(status);
}
