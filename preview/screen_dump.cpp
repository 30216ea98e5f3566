#include "preview/screen_dump.h"

#include <algorithm>
#include <string>

ScreenDump parse_screen_dump(std::span<const uint8_t> bytes)
{
    if (bytes.size() != ScreenDump::file_bytes)
        throw DumpError("a screen dump has " + std::to_string(ScreenDump::file_bytes) + " bytes, this one " +
                        std::to_string(bytes.size()));
    if (!std::equal(bytes.begin(), bytes.begin() + 4, "GSCR"))
        throw DumpError("not a screen dump (no GSCR at the start)");
    if (bytes[4] > 1)
        throw DumpError("unknown adapter " + std::to_string(bytes[4]));

    ScreenDump dump;
    dump.adapter = static_cast<Adapter>(bytes[4]);
    dump.bios_mode = bytes[5];
    dump.columns = bytes[6];
    dump.rows = static_cast<uint8_t>(bytes[7] + 1); // the BIOS keeps the last row's number
    dump.char_height = bytes[8];
    dump.vga = {bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14]};
    auto next = bytes.begin() + ScreenDump::header_bytes;
    auto take = [&next](std::span<uint8_t> part) {
        std::copy_n(next, part.size(), part.begin());
        next += static_cast<std::ptrdiff_t>(part.size());
    };
    take(dump.text);
    take(dump.plane2);
    take(dump.palette);
    take(dump.dac);
    return dump;
}
