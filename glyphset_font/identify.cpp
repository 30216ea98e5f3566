#include "glyphset_font/identify.h"

#include "glyphset_font/font_input.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/packers/unpack.h"

namespace glyphset_font {
namespace {

const std::string unknown = "not a font of a known format";

} // namespace

Result<std::string> identify_bytes(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return FontError{ErrorKind::UnknownFormat, "the file is empty"};
    const FormatEntry *entry = detect_format(bytes);
    if (entry == nullptr)
        return FontError{ErrorKind::UnknownFormat, unknown};
    // A packed file inside one is named, not unpacked again, as convert does.
    const Packer *packer = detect_packer(bytes);
    if (packer == nullptr)
        return std::string(entry->name);
    auto content = unpack(*packer, bytes);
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
    auto name = identify_bytes(read_input_file(path).bytes());
    if (name)
        return name.value();
    if (name.error().kind == ErrorKind::UnknownFormat)
        throw UnknownFormatError(path, name.error().message);
    throw InputError(path, name.error().message);
}

} // namespace glyphset_font
