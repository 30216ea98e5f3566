#pragma once
// The host's reader of every compressor in the table (packer_table.h): it
// unpacks the file through zlib, liblzma or libbz2 and reads what is inside
// like a file, with the host's readers. Once is what Debian does: a packed
// file inside is named, not unpacked again.
#include <cstdint>
#include <span>
#include <vector>

#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/packers/packer_table.h"

namespace glyphset_font {

// The bytes inside a file of `packer`, through its library.
Result<std::vector<std::uint8_t>> unpack(const Packer &packer, std::span<const std::uint8_t> bytes);

// `host` holds the readers of what may be inside (host_readers()).
Result<SourceFont> read_packed(std::span<const std::uint8_t> bytes, const ReadRequest &request,
                               std::span<const HostReader> host);

} // namespace glyphset_font
