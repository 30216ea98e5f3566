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
    static const char carriage_return[] = "\r";
    uint16_t at = near_offset(text);
    for (; *text != 0; ++text, ++at) {
        if (*text == '%' && name != nullptr) { // the only conversion is %s
            put_text(name, nullptr);
            ++text, ++at;
            continue;
        }
        if (*text == '\n')
            write_standard_output(near_offset(carriage_return), 1);
        write_standard_output(at, 1);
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
