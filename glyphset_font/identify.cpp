#include "glyphset_font/identify.h"

#include <algorithm>

#include "glyphset_font/bzip2_input.h"
#include "glyphset_font/core/font_format.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/gzip_input.h"
#include "glyphset_font/xz_input.h"

namespace glyphset_font {
namespace {

// The packers whose content convert reads, each by the library that
// unpacks it. A packed file inside one is named, not unpacked again, as
// convert does.
struct Unpacker {
    FontFormat format;
    Result<std::vector<std::uint8_t>> (*unpack)(std::span<const std::uint8_t>);
};
constexpr Unpacker unpackers[] = {{FontFormat::Gzip, gunzip}, {FontFormat::Xz, unxz}, {FontFormat::Bzip2, bunzip2}};

const std::string unknown = "not a font of a known format";

} // namespace

Result<std::string> identify_bytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return FontError{ErrorKind::UnknownFormat, "the file is empty"};
    const FormatEntry *entry = detect_format(bytes);
    if (entry == nullptr)
        return FontError{ErrorKind::UnknownFormat, unknown};
    const auto packer = std::find_if(std::begin(unpackers), std::end(unpackers),
                                     [entry](const Unpacker &u) { return u.format == entry->format; });
    if (packer == std::end(unpackers))
        return std::string(entry->name);
    auto content = packer->unpack(bytes);
    if (!content)
        return content.error();
    if (content.value().empty())
        return FontError{ErrorKind::UnknownFormat, std::string("its ") + entry->name + " content is empty"};
    const FormatEntry *inner = detect_format(content.value());
    if (inner == nullptr)
        return FontError{ErrorKind::UnknownFormat, std::string("its ") + entry->name + " content is " + unknown};
    return std::string(inner->name) + " in " + entry->name;
}

std::string identify_file(const std::filesystem::path &path)
{
    auto name = identify_bytes(read_input_file(path));
    if (name)
        return name.value();
    if (name.error().kind == ErrorKind::UnknownFormat)
        throw UnknownFormatError(path, name.error().message);
    throw InputError(path, name.error().message);
}

} // namespace glyphset_font
