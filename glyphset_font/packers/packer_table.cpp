#include "glyphset_font/packers/packer_table.h"

#include <algorithm>

#include "glyphset_font/formats/format_entries.h"

namespace glyphset_font {
namespace {

// No compressor's signature begins like another's, nor like a font's.
const Packer table[] = {
    {.entry = bzip2_format, .packed = "packed by bzip2", .command = "bunzip2"},
    {.entry = xz_format, .packed = "packed by xz", .command = "unxz"},
    {.entry = gzip_format, .packed = "gzipped", .command = "gunzip"},
};

} // namespace

std::span<const Packer> packer_table()
{
    return table;
}

const Packer *detect_packer(std::span<const std::uint8_t> bytes)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table), [bytes](const Packer &p) { return p.entry.signature(bytes); });
    return found != std::end(table) ? &*found : nullptr;
}

} // namespace glyphset_font
