#include "fuzz/tail_model.h"

#include <algorithm>
#include <regex>

namespace oracle {

std::vector<std::string> tail_words(const uint8_t *tail)
{
    const size_t count = std::min<size_t>(tail[0], 127);
    std::string text(reinterpret_cast<const char *>(tail + 1), count);
    if (const size_t end = text.find('\r'); end != std::string::npos)
        text.resize(end);

    // Plain characters, or a quote with all up to the next quote or the end.
    static const std::regex word(R"((?:[^ \t"]|"[^"]*(?:"|$))+)");
    std::vector<std::string> words;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), word); m != std::sregex_iterator(); ++m) {
        std::string w = m->str();
        w.erase(std::remove(w.begin(), w.end(), '"'), w.end());
        words.push_back(w);
    }
    return words;
}

} // namespace oracle
