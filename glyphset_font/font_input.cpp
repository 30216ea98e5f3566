#include "glyphset_font/font_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "glyphset_font/code_page_request.h"
#include "glyphset_font/command_line.h"
#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/core/fill_font.h"
#include "glyphset_font/formats/bdf/bdf_code_page.h"
#include "glyphset_font/formats/freetype/freetype_font.h"
#include "glyphset_font/formats/opentype/opentype_font.h"
#include "glyphset_font/input_limit.h"
#include "glyphset_font/packers/unpack.h"

namespace glyphset_font {
InputError::InputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

namespace {

Result<SourceFont> read_packed_font(std::span<const std::uint8_t> bytes, const ReadRequest &request)
{
    return read_packed(bytes, request, host_readers());
}

const HostReader readers[] = {
    {FontFormat::Bdf, read_bdf_font},
    {FontFormat::Pcf, read_freetype_font},
    {FontFormat::WindowsFont, read_freetype_font},
    {FontFormat::OpenType, read_opentype_font},
    {FontFormat::Gzip, read_packed_font},
    {FontFormat::Xz, read_packed_font},
    {FontFormat::Bzip2, read_packed_font},
};

// An input file open for reading, closed when done with.
struct OpenFile {
    explicit OpenFile(const std::filesystem::path &path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd < 0)
            throw InputError(path, std::string("cannot be opened: ") + std::strerror(errno));
    }
    ~OpenFile() { close(fd); }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int fd;
};

} // namespace

std::span<const HostReader> host_readers()
{
    return readers;
}

InputBytes read_input_file(const std::filesystem::path &path)
{
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::directory)
        throw InputError(path, "is a directory, not a font file");
    // A FIFO or a device would be read until it ends, if it ever does.
    if (!error && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found)
        throw InputError(path, "is not a regular file (a FIFO or a device): give the font as a file");
    const OpenFile file(path);
    struct stat status {};
    if (fstat(file.fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        if (std::uintmax_t(status.st_size) > largest_font_input)
            throw InputError(path, "is larger than any font");
        if (auto mapped = InputBytes::map(file.fd, std::size_t(status.st_size)))
            return std::move(*mapped);
    }
    // A file whose size says nothing (one of /proc's) or that cannot be
    // mapped is read as a stream, in pieces up to the limit.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path, std::string("cannot be opened: ") + std::strerror(errno));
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
    return InputBytes(std::move(bytes));
}

ConvertedFont convert_font_file(const std::filesystem::path &path, const ReadRequest &request, Place place, Cut cut)
{
    auto font = convert_core(read_input_file(path).bytes(), request, place, cut, host_readers());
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

ConvertedFont convert_filled_font(const std::filesystem::path &path,
                                  const std::vector<std::filesystem::path> &fill_from, const ReadRequest &request,
                                  Place place, Cut cut)
{
    ReadRequest for_cut = request;
    for_cut.lines = cut == Cut::Ega ? ega_lines : cell_height;
    ConvertedFont font = convert_font_file(path, for_cut, place, cut);
    // The fonts that fill it are laid out in its code page: a CPI's own, asked or not.
    const CodePageRequest own(font.code_page.value_or(request.code_page_number), request.code_page_given);
    ReadRequest for_fill = font.code_page ? own.request() : for_cut;
    for_fill.lines = for_cut.lines;
    for (const auto &other : fill_from) // each is read, so that a bad one is named even when not needed
        fill_font(font, convert_font_file(other, for_fill, place), cut);
    return font;
}

} // namespace glyphset_font
