#include "fonttool/code_pages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace fontconv {
namespace {

constexpr std::array<int, 11> code_pages = {437, 737, 775, 850, 852, 857, 860, 861, 863, 865, 866};

// What the adapter shows for the control codes 01h-1Fh, and for 7Fh.
constexpr std::array<char32_t, 32> control_symbols = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                                      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                                      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                                      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t delete_symbol = 0x2302;

class Iconv {
public:
    Iconv(const std::string &to, const std::string &from) : handle_(iconv_open(to.c_str(), from.c_str()))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert " + from + ": " + std::strerror(errno));
    }
    ~Iconv() { iconv_close(handle_); }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    // The character of one byte, or 0 when the code page leaves it undefined.
    char32_t convert(unsigned char byte)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {char(byte)};
        unsigned char out[8] = {};
        char *in_at = in, *out_at = reinterpret_cast<char *>(out);
        std::size_t in_left = 1, out_left = sizeof out;
        if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == std::size_t(-1) || out_left != 4)
            return 0;
        return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

private:
    iconv_t handle_;
};

} // namespace

UnknownCodePage::UnknownCodePage(int number)
    : std::runtime_error("code page " + std::to_string(number) +
                         " is not one of 437, 737, 775, 850, 852, 857, "
                         "860, 861, 863, 865, 866")
{
}

std::span<const int> known_code_pages()
{
    return code_pages;
}

CodePageTable code_page_table(int number)
{
    if (std::find(code_pages.begin(), code_pages.end(), number) == code_pages.end())
        throw UnknownCodePage(number);
    Iconv iconv("UTF-32LE", "CP" + std::to_string(number));
    CodePageTable table{};
    std::copy(control_symbols.begin(), control_symbols.end(), table.begin());
    for (int code = 0x20; code <= 0xFF; ++code)
        table[code] = iconv.convert(static_cast<unsigned char>(code));
    table[0x7F] = delete_symbol;
    return table;
}

} // namespace fontconv
