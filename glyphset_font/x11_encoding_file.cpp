#include "glyphset_font/x11_encoding_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "glyphset_font/core/signature.h"
#include "glyphset_font/gzip_input.h"

namespace glyphset_font {
namespace {

std::optional<long> number(const std::string &word)
{
    try {
        std::size_t used = 0;
        const long value = std::stol(word, &used, 0); // 0x.., 0.. or decimal, as the files write them
        return used == word.size() ? std::optional<long>(value) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<std::string> file_text(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (starts_with(bytes, "\x1f\x8b")) {
        auto unpacked = gunzip(bytes);
        if (!unpacked)
            return std::nullopt;
        bytes = std::move(unpacked.value());
    }
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

std::optional<CodePageTable> read_x11_encoding(std::string_view text)
{
    CodePageTable table{};
    for (int code = 0; code < 256; ++code)
        table[code] = char32_t(code);
    std::istringstream lines{std::string(text)};
    bool in_unicode = false, found = false;
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (w.empty())
            continue;
        if (w[0] == "STARTMAPPING") {
            in_unicode = w.size() > 1 && w[1] == "unicode";
            found = found || in_unicode;
        } else if (w[0] == "ENDMAPPING") {
            in_unicode = false;
        } else if (in_unicode && w[0] == "UNDEFINE" && w.size() >= 2) {
            const auto first = number(w[1]), last = number(w.size() > 2 ? w[2] : w[1]);
            for (long code = first.value_or(1); first && last && code <= *last && code < 256; ++code)
                table[code] = 0;
        } else if (in_unicode) {
            // "CODE CHARACTER" or "FIRST LAST CHARACTER-OF-FIRST".
            const auto a = number(w[0]), b = w.size() > 1 ? number(w[1]) : std::nullopt,
                       c = w.size() > 2 ? number(w[2]) : std::nullopt;
            if (a && b && c)
                for (long code = *a; code <= *b && code < 256; ++code)
                    table[code] = char32_t(*c + code - *a);
            else if (a && b && *a < 256)
                table[*a] = char32_t(*b);
        }
    }
    if (!found)
        return std::nullopt;
    table[0] = 0;
    return table;
}

std::optional<CodePageTable> x11_encoding_characters(const std::string &name, const std::string &folder)
{
    const std::filesystem::path dir(folder);
    auto listing = file_text(dir / "encodings.dir");
    if (!listing)
        return std::nullopt;
    // A count, then one "NAME FILE" a line.
    std::istringstream lines(*listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string entry, path;
        if (!(words >> entry >> path) || entry != name)
            continue;
        const std::filesystem::path file =
            std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : dir / path;
        if (auto text = file_text(file))
            return read_x11_encoding(*text);
    }
    return std::nullopt;
}

} // namespace glyphset_font
