// xz around any other format (the console fonts of some distributions are
// shipped so); the host unpacks it through liblzma and reads what is inside.
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

bool is_xz(std::span<const std::uint8_t> bytes)
{
    using namespace std::string_view_literals;
    return starts_with(bytes, "\xfd"
                              "7zXZ\0"sv); // six bytes, the last a zero
}

} // namespace

const FormatEntry xz_format = {.format = FontFormat::Xz, .name = "xz", .signature = is_xz};

} // namespace glyphset_font
