#include "glyphset_font/x11_encoding_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "glyphset_font/formats/signature.h"
#include "glyphset_font/packers/gzip_input.h"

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
        line.resize(std::min(line.size(), line.find('#')));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        if (w[0] == "STARTMAPPING") {
            in_unicode = w.size() > 1 && w[1] == "unicode";
            found = found || in_unicode;
        } else if (w[0] == "ENDMAPPING") {
            in_unicode = false;
        } else if (in_unicode) {
            // "UNDEFINE FIRST [LAST]", "CODE CHARACTER" or "FIRST LAST CHARACTER-OF-FIRST".
            const bool undefine = w[0] == "UNDEFINE";
            std::vector<long> n;
            for (std::size_t i = undefine ? 1 : 0; i < w.size(); ++i) {
                const auto value = number(w[i]);
                if (!value)
                    break;
                n.push_back(*value);
            }
            if (undefine && !n.empty()) {
                for (long code = std::max(n[0], 0L); code <= n.back() && code < 256; ++code)
                    table[code] = 0;
            } else if (!undefine && n.size() >= 3) {
                for (long code = std::max(n[0], 0L); code <= n[1] && code < 256; ++code)
                    table[code] = char32_t(n[2] + code - n[0]);
            } else if (!undefine && n.size() == 2 && n[0] >= 0 && n[0] < 256) {
                table[n[0]] = char32_t(n[1]);
            }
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
