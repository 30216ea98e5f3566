#include "test_support/test_data.h"

#include "platform/call_record.h"
#include "platform/dos_calls.h"

std::vector<uint8_t> pattern_bytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = uint8_t(i * 7 + (i >> 8) * 13 + 1);
    return bytes;
}

std::vector<uint8_t> test_font()
{
    return pattern_bytes(4096);
}

std::string banner_bytes()
{
    return "\r\nGLYPHSET - EGA font loader v1.3\r\n"
           "Installs a 256-character, 16-line font on an EGA or VGA.\r\n"
           "\r\n";
}

int64_t seek_to(int32_t offset, uint8_t method)
{
    const auto bits = uint32_t(offset);
    if (!file_seek(uint16_t(bits >> 16), uint16_t(bits), method))
        return -1;
    return int64_t(uint32_t(call_record.dx) << 16 | call_record.ax);
}
