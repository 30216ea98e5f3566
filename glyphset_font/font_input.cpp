#include "glyphset_font/font_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "glyphset_font/bdf_code_page.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/core/lay_out_font.h"
#include "glyphset_font/freetype_font.h"
#include "glyphset_font/gzip_input.h"
#include "glyphset_font/input_limit.h"

namespace glyphset_font {
InputError::InputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

namespace {

// gzip is a wrapper: what it holds is recognised and read like a file.
// Once is what Debian does; gzip inside gzip is named, not unpacked again.
Result<SourceFont> read_gzipped_font(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    auto content = gunzip(bytes);
    if (!content)
        return content.error();
    if (format_entry(FontFormat::Gzip).signature(content.value()))
        return FontError::bad("the file is gzipped twice: unpack it once (gunzip) and convert what comes out");
    return read_font(content.value(), request, host_readers());
}

const HostReader readers[] = {
    {FontFormat::Bdf, read_bdf_font},
    {FontFormat::Pcf, read_freetype_font},
    {FontFormat::WindowsFont, read_freetype_font},
    {FontFormat::Gzip, read_gzipped_font},
};

} // namespace

std::span<const HostReader> host_readers()
{
    return readers;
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
        throw UnknownFormatError(path, "is empty");
    return bytes;
}

Result<ConvertedFont> convert_font_bytes(std::span<const std::uint8_t> bytes, const ReadRequest &request, Place place)
{
    auto font = read_font(bytes, request, host_readers());
    if (!font)
        return font.error();
    ConvertedFont out = lay_out_font(font.value(), request.code_page, place);
    if (auto refused = refuse_mostly_wide(out))
        return *refused;
    return out;
}

ConvertedFont convert_font_file(const std::filesystem::path &path, const ReadRequest &request, Place place)
{
    auto font = convert_font_bytes(read_input_file(path), request, place);
    if (font)
        return std::move(font.value());
    const FontError &error = font.error();
    // The code page asked does not suit the file: the command line cannot be run as typed.
    if (error.kind == ErrorKind::UnknownCodePage)
        throw UsageError(path.string() + ": " + error.message + " (" + known_code_page_list() + ")");
    if (error.kind == ErrorKind::CodePageChoice)
        throw UsageError(path.string() + ": " + error.message);
    if (error.kind == ErrorKind::UnknownFormat)
        throw UnknownFormatError(path, error.message);
    throw InputError(path, error.message);
}

} // namespace glyphset_font
