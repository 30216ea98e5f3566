#include "glyphset_font/font_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "glyphset_font/core/detect_format.h"
#include "glyphset_font/core/lay_out_font.h"
#include "glyphset_font/core/read_source_font.h"
#include "glyphset_font/freetype_font.h"
#include "glyphset_font/gzip_input.h"
#include "glyphset_font/input_limit.h"

namespace glyphset_font {
InputError::InputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

std::vector<std::uint8_t> read_input_file(const std::filesystem::path &path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw InputError(path, "is a directory, not a font file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path, std::string("cannot be opened: ") + std::strerror(errno));
    // Read in pieces up to a limit, so that a device or a pipe that never
    // ends cannot take all memory.
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t piece = 1 << 20;
    while (in && bytes.size() <= largest_font_input) {
        const std::size_t had = bytes.size();
        bytes.resize(had + piece);
        in.read(reinterpret_cast<char *>(bytes.data() + had), piece);
        bytes.resize(had + std::size_t(in.gcount()));
    }
    if (in.bad())
        throw InputError(path, "cannot be read");
    if (bytes.size() > largest_font_input)
        throw InputError(path, "is larger than any font");
    if (bytes.empty())
        throw InputError(path, "is empty");
    return bytes;
}

ConvertedFont convert_font_file(const std::filesystem::path &path, const CodePageTable &code_page, Place place)
{
    std::vector<std::uint8_t> bytes = read_input_file(path);
    if (detect_format(bytes) == FontFormat::Gzip) {
        auto content = gunzip(bytes);
        if (!content)
            throw InputError(path, content.error().message);
        bytes = std::move(content.value());
    }
    auto font = read_source_font(bytes);
    if (!font && font.error().kind == ErrorKind::NeedsHostTool)
        font = read_freetype_font(bytes, code_page);
    if (!font)
        throw InputError(path, font.error().message);
    return lay_out_font(font.value(), code_page, place);
}

} // namespace glyphset_font
