#pragma once
// The compressors that Debian and others wrap font files in: formats of
// their own kind, in a table of their own. Each is recognised by its entry's
// signature, as a font's format is; the host unpacks it (packers/unpack.h)
// and reads what is inside like a file.
#include <span>

#include "glyphset_font/formats/font_format.h"

namespace glyphset_font {

struct Packer {
    const FormatEntry &entry; // its signature and name; no reader in the core
    const char *packed;       // as a message says it: "gzipped", "packed by xz"
    const char *command;      // the command that unpacks it: "gunzip"
};

std::span<const Packer> packer_table();

// The compressor whose signature `bytes` carry, or nullptr.
const Packer *detect_packer(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
