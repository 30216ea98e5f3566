#pragma once
// The sfnt file around its tables: the table directory with each table's
// checksum, the tables in order of their tags, each padded to 4 bytes, and
// head's whole-file checksum adjustment.
#include <string>

#include "glyphset_font/formats/opentype/sfnt_bytes.h"

namespace glyphset_font::opentype {

struct SfntTable {
    std::string tag; // four characters, as "head"
    Bytes bytes;
};

// The font file of `tables` (given in any order; "head" among them).
Bytes assemble_sfnt(std::vector<SfntTable> tables);

// Where head keeps the adjustment that makes the file's checksum B1B0AFBAh.
constexpr std::size_t head_checksum_adjustment_at = 8;

} // namespace glyphset_font::opentype
