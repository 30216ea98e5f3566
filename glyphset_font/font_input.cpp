#include "glyphset_font/font_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "glyphset_font/bdf_code_page.h"
#include "glyphset_font/bzip2_input.h"
#include "glyphset_font/code_page_request.h"
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/glyph_size.h"
#include "glyphset_font/core/lay_out_font.h"
#include "glyphset_font/freetype_font.h"
#include "glyphset_font/gzip_input.h"
#include "glyphset_font/input_limit.h"
#include "glyphset_font/opentype_font.h"
#include "glyphset_font/xz_input.h"

namespace glyphset_font {
InputError::InputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

namespace {

// gzip, xz and bzip2 are wrappers: what one holds is recognised and read
// like a file. Once is what Debian does; a packed file inside is named,
// not unpacked again.
struct Packer {
    FontFormat format;
    Result<std::vector<std::uint8_t>> (*unpack)(std::span<const std::uint8_t>);
    const char *packed, *command; // "gzipped", "gunzip"
};
constexpr Packer packers[] = {
    {FontFormat::Gzip, gunzip, "gzipped", "gunzip"},
    {FontFormat::Xz, unxz, "packed by xz", "unxz"},
    {FontFormat::Bzip2, bunzip2, "packed by bzip2", "bunzip2"},
};

Result<SourceFont> read_packed_font(const Packer &packer, std::span<const std::uint8_t> bytes,
                                    const ReadRequest &request)
{
    auto content = packer.unpack(bytes);
    if (!content)
        return content.error();
    const auto inner = std::find_if(std::begin(packers), std::end(packers), [&content](const Packer &p) {
        return format_entry(p.format).signature(content.value());
    });
    if (inner == std::end(packers))
        return read_font(content.value(), request, host_readers());
    return FontError::bad(inner->format == packer.format
                              ? std::string("the file is ") + packer.packed + " twice: unpack it once (" +
                                    packer.command + ") and convert what comes out"
                              : std::string("the file is ") + inner->packed + ", then " + packer.packed +
                                    ": unpack it (" + packer.command + ", then " + inner->command +
                                    ") and convert what comes out");
}

// The reader of packers[which].
template <std::size_t which>
Result<SourceFont> read_packed(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    return read_packed_font(packers[which], bytes, request);
}

const HostReader readers[] = {
    {FontFormat::Bdf, read_bdf_font},
    {FontFormat::Pcf, read_freetype_font},
    {FontFormat::WindowsFont, read_freetype_font},
    {FontFormat::OpenType, read_opentype_font},
    {packers[0].format, read_packed<0>},
    {packers[1].format, read_packed<1>},
    {packers[2].format, read_packed<2>},
};

} // namespace

std::span<const HostReader> host_readers()
{
    return readers;
}

std::vector<std::uint8_t> read_input_file(const std::filesystem::path &path)
{
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::directory)
        throw InputError(path, "is a directory, not a font file");
    // A FIFO or a device would be read until it ends, if it ever does.
    if (!error && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
        throw InputError(path, "is not a regular file (a FIFO or a device): give the font as a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path, std::string("cannot be opened: ") + std::strerror(errno));
    // Read in pieces up to a limit, so that a device or a pipe that never
    // ends cannot take all memory.
    std::vector<std::uint8_t> bytes;
    // A regular file's size is known: room for it at once, not a copy at each piece.
    if (const auto size = std::filesystem::file_size(path, error); !error)
        bytes.reserve(std::size_t(std::min<std::uintmax_t>(size, largest_font_input)) + 1);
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
