#include "test_support/test_data.h"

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
