#pragma once
// The formats the tool reads, as one table: each entry is a signature to
// recognise the format by content, the reader and, where there is one, the
// writer. Each format's entry lives in that format's own file; the table's
// order (strongest signature first) is in font_format.cpp.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

enum class FontFormat { Psf1, Psf2, UnifontHex, Raw, Bdf, Pcf, WindowsFont, Gzip, Xz, Bzip2, OpenType };

// A reader takes the file's bytes and the code page wanted (FreeType's
// readers render only the glyphs that page needs).
using FontReader = Result<SourceFont> (*)(std::span<const std::uint8_t> bytes, const CodePageTable &code_page);
// A writer turns the 256 cells, in `code_page`, into a file of the format.
using FontWriter = std::vector<std::uint8_t> (*)(const std::array<std::uint8_t, font_size> &cells,
                                                 const CodePageTable &code_page);

struct FormatEntry {
    FontFormat format;
    const char *name;                                 // as messages name it: "PSF1", "gzip"
    bool (*signature)(std::span<const std::uint8_t>); // true when the bytes claim to be of this format
    FontReader read;                                  // nullptr: only the host tool reads it
    FontWriter write;                                 // nullptr: the tool writes no such file
};

// The entries, strongest signature first; raw, which has none, is last.
std::span<const FormatEntry *const> format_table();
const FormatEntry &format_entry(FontFormat format);

// The first entry whose signature the bytes carry (raw only by its size),
// or nullptr for bytes of no known format.
const FormatEntry *detect_format(std::span<const std::uint8_t> bytes);

// A reader that the host tool puts in place of an entry's (the formats
// that need FreeType or zlib).
struct HostReader {
    FontFormat format;
    FontReader read;
};

// Recognises the format and reads the font. A file whose signature parse
// fails but whose size is a raw font's is read as raw, with a note that
// says why. A format that only the host reads gives an error of kind
// NeedsHostTool unless `host` holds its reader.
Result<SourceFont> read_font(std::span<const std::uint8_t> bytes, const CodePageTable &code_page,
                             std::span<const HostReader> host = {});

} // namespace glyphset_font
