#pragma once
// The formats the tool reads, as one table: each entry is a signature to
// recognise the format by content, the reader and, where there is one, the
// writer. Each format's entry lives in that format's own file (formats/),
// the compressors' in packers/; the table's order (strongest signature
// first) is in font_format.cpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "glyphset_font/core/code_page_table.h"
#include "glyphset_font/core/font_error.h"
#include "glyphset_font/core/source_font.h"

namespace glyphset_font {

// Every format, once: its enumerator and its key, the name the web page
// knows it by (the page's FORMAT table is built from these keys, through
// the WebAssembly core). A format's number is its place in this list.
#define GLYPHSET_FONT_FORMATS(X)                                                                                       \
    X(Psf1, "psf1")                                                                                                    \
    X(Psf2, "psf2")                                                                                                    \
    X(UnifontHex, "unifontHex")                                                                                        \
    X(Raw, "raw")                                                                                                      \
    X(Bdf, "bdf")                                                                                                      \
    X(Pcf, "pcf")                                                                                                      \
    X(WindowsFont, "windowsFont")                                                                                      \
    X(Gzip, "gzip")                                                                                                    \
    X(Cpi, "cpi")                                                                                                      \
    X(CodePageEntry, "codePageEntry")                                                                                  \
    X(Cpx, "cpx")                                                                                                      \
    X(Xz, "xz")                                                                                                        \
    X(Bzip2, "bzip2")                                                                                                  \
    X(OpenType, "openType")

#define GLYPHSET_FONT_ENUMERATOR(name, key) name,
enum class FontFormat { GLYPHSET_FONT_FORMATS(GLYPHSET_FONT_ENUMERATOR) };
#undef GLYPHSET_FONT_ENUMERATOR

#define GLYPHSET_FONT_KEY(name, key) key,
inline constexpr const char *format_keys[] = {GLYPHSET_FONT_FORMATS(GLYPHSET_FONT_KEY)};
#undef GLYPHSET_FONT_KEY
inline constexpr int format_count = int(std::size(format_keys));

// What a reader is asked for besides the bytes.
struct ReadRequest {
    const CodePageTable &code_page; // the character of each code (FreeType's readers render only those)
    int code_page_number = 437;
    bool code_page_given = false; // --codepage: a file of several code pages takes that one
    bool code_page_known = true;  // false: the tool has no table for the number, and code_page is blank
    int lines = cell_height;      // from a file of several sizes, the height wanted: 16, 14 (EGA) or 8
};

// A reader takes the file's bytes and the request.
using FontReader = Result<SourceFont> (*)(std::span<const std::uint8_t> bytes, const ReadRequest &request);

constexpr std::size_t small_font_size = std::size_t(glyph_count) * 8; // 256 glyphs of 8 lines

// What a writer is given: the 256 cells and their code page, and what
// some formats hold besides.
struct FontToWrite {
    const std::array<std::uint8_t, font_size> &cells;
    int code_page_number = 437;
    const CodePageTable *code_page = nullptr;                               // nullptr: the tool has no table for it
    const std::array<std::uint8_t, font_size> *ega_cells = nullptr;         // the EGA cut, in lines 0-13 of each cell
    const std::array<std::uint8_t, small_font_size> *small_cells = nullptr; // an 8x8 font
    std::string family = "GLYPHSET";                                        // the name of the font written
    bool bold = false;
};

struct WrittenFont {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> notes, warnings; // one line each
};

// A writer turns the cells into a file of the format.
using FontWriter = Result<WrittenFont> (*)(const FontToWrite &font);

struct FormatEntry {
    FontFormat format;
    const char *name;                                 // as messages name it: "PSF1", "gzip"
    bool (*signature)(std::span<const std::uint8_t>); // true when the bytes claim to be of this format
    FontReader read = nullptr;                        // nullptr: only the host tool reads it
    FontWriter write = nullptr;                       // nullptr: the tool writes no such file
    const char *extension = nullptr;                  // the end of a written file's name, as ".psf"
    // How a written file tells each glyph's character, as export's note
    // says it ("the PSF2's Unicode table names them"); nullptr for none.
    const char *names_glyphs = nullptr;
    bool holds_ega_cut = false; // the writer wants the EGA cut too
    // The format needs no table of the code page: its files lay their glyphs
    // out by the code page's number (CPI), or it wraps a file whose own
    // entry is asked (gzip).
    bool takes_any_code_page = false;
    // Another writer of a format that an entry before it reads (OTB and
    // TrueType, for OpenType): its signature never matches.
    bool writes_only = false;
};

// The entries of the fonts' formats, strongest signature first; raw, which
// has none, is last. The compressors have a table of their own
// (packers/packer_table.h).
std::span<const FormatEntry *const> format_table();
const FormatEntry &format_entry(FontFormat format); // a font's format or a compressor

// The first entry whose signature the bytes carry, a compressor's first
// (no font's signature begins like one), then the fonts' (raw only by its
// size); nullptr for bytes of no known format.
const FormatEntry *detect_format(std::span<const std::uint8_t> bytes);

// The entry that writes files whose name ends in `extension` (".BDF" as
// ".bdf"), or nullptr; and the extensions of the writers but raw's, as
// ".psf, .bdf, ...". `host` adds the writers that only the host tool has.
const FormatEntry *writer_for_extension(std::string_view extension, std::span<const FormatEntry *const> host = {});
std::string written_extensions(std::span<const FormatEntry *const> host = {});

// Whether `write` needs a table of the code page, and its error when it
// has none.
std::optional<FontError> refuse_without_table(const FontToWrite &font, const std::string &format);

// A reader that the host tool puts in place of an entry's (the formats
// that need FreeType, and the compressors).
struct HostReader {
    FontFormat format;
    FontReader read;
};

// Recognises the format and reads the font. A file whose signature parse
// fails but whose size is a raw font's is read as raw, with a note that
// says why. A format that only the host reads gives an error of kind
// NeedsHostTool unless `host` holds its reader. A code page without a
// table is refused (UnknownCodePage) unless the format takes any.
Result<SourceFont> read_font(std::span<const std::uint8_t> bytes, const ReadRequest &request,
                             std::span<const HostReader> host = {});

} // namespace glyphset_font
