#include "glyphset_font/code_pages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace glyphset_font {
namespace {

constexpr std::array<int, 16> code_pages = {437, 737, 775, 850, 852, 855, 857, 858,
                                            860, 861, 862, 863, 865, 866, 869, 1125};

// What the adapter shows for the control codes 01h-1Fh, and for 7Fh.
constexpr std::array<char32_t, 32> control_symbols = {0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                                      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                                      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                                      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t delete_symbol = 0x2302;

} // namespace

std::string known_code_page_list()
{
    std::string list;
    for (int page : code_pages)
        list += (list.empty() ? "" : ", ") + std::to_string(page);
    return list;
}

UnknownCodePage::UnknownCodePage(int number)
    : std::runtime_error("code page " + std::to_string(number) + " is not one of " + known_code_page_list())
{
}

std::span<const int> known_code_pages()
{
    return code_pages;
}

std::optional<CodePageTable> byte_characters(const std::string &charset)
{
    // glibc's wchar_t is UCS-4, its iconv's own inner form: one step from
    // the charset, where UTF-32 would load a second converter.
    static_assert(sizeof(wchar_t) == 4);
    iconv_t handle = iconv_open("WCHAR_T", charset.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): iconv's failure value
        return std::nullopt;
    CodePageTable table{};
    for (int code = 0; code < 256; ++code) {
        iconv(handle, nullptr, nullptr, nullptr, nullptr); // a fresh state for each byte
        char in[1] = {char(code)};
        wchar_t out[2] = {};
        char *in_at = in, *out_at = reinterpret_cast<char *>(out);
        std::size_t in_left = 1, out_left = sizeof out;
        if (iconv(handle, &in_at, &in_left, &out_at, &out_left) != std::size_t(-1) && out_left == sizeof out[0])
            table[code] = char32_t(out[0]);
    }
    iconv_close(handle);
    return table;
}

CodePageTable code_page_table(int number)
{
    if (std::find(code_pages.begin(), code_pages.end(), number) == code_pages.end())
        throw UnknownCodePage(number);
    const std::string name = "CP" + std::to_string(number);
    std::optional<CodePageTable> table = byte_characters(name);
    if (!table)
        throw std::runtime_error("iconv cannot convert " + name + ": " + std::strerror(errno));
    return with_pc_symbols(*table);
}

CodePageTable with_pc_symbols(CodePageTable table)
{
    table[0] = 0;
    std::copy(control_symbols.begin() + 1, control_symbols.end(), table.begin() + 1);
    table[0x7F] = delete_symbol;
    return table;
}

} // namespace glyphset_font
