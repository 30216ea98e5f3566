#include "glyphset_font/packers/unpack.h"

#include <string>
#include <vector>

#include "glyphset_font/packers/bzip2_input.h"
#include "glyphset_font/packers/gzip_input.h"
#include "glyphset_font/packers/packer_table.h"
#include "glyphset_font/packers/xz_input.h"

namespace glyphset_font {
namespace {

using Unpack = Result<std::vector<std::uint8_t>> (*)(std::span<const std::uint8_t>);

// The library call that unpacks each compressor of the table.
Unpack unpacker_of(FontFormat format)
{
    switch (format) {
    case FontFormat::Gzip:
        return gunzip;
    case FontFormat::Xz:
        return unxz;
    case FontFormat::Bzip2:
        return bunzip2;
    default:
        return nullptr;
    }
}

} // namespace

Result<std::vector<std::uint8_t>> unpack(const Packer &packer, std::span<const std::uint8_t> bytes)
{
    const Unpack call = unpacker_of(packer.entry.format);
    if (call == nullptr)
        return FontError::bad("not packed by a known compressor");
    return call(bytes);
}

Result<SourceFont> read_packed(std::span<const std::uint8_t> bytes, const ReadRequest &request,
                               std::span<const HostReader> host)
{
    const Packer *packer = detect_packer(bytes);
    if (packer == nullptr)
        return FontError::bad("not packed by a known compressor");
    auto content = unpack(*packer, bytes);
    if (!content)
        return content.error();
    const Packer *inner = detect_packer(content.value());
    if (inner == nullptr)
        return read_font(content.value(), request, host);
    return FontError::bad(inner == packer ? std::string("the file is ") + packer->packed + " twice: unpack it once (" +
                                                packer->command + ") and convert what comes out"
                                          : std::string("the file is ") + inner->packed + ", then " + packer->packed +
                                                ": unpack it (" + packer->command + ", then " + inner->command +
                                                ") and convert what comes out");
}

} // namespace glyphset_font
