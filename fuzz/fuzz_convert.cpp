// glyphset-font's conversion, from bytes of any content to the 4,096-byte
// font, as `convert` runs it once the file is read: recognised by content
// (gzip around it too), read by the format's reader (FreeType's from
// memory), laid out. All in memory, so that a run tries thousands of inputs
// a second; reading and writing files has tests of its own. The first byte
// of each input picks the code page, the cut (VGA or EGA), the placement
// and whether the rest is gzipped first, so every reader is reached
// through the same door as on the command line.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "glyphset_font/code_pages.h"
#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/ega_cut.h"
#include "glyphset_font/font_input.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/formats/named_codes.h"

using namespace glyphset_font;

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

const CodePageTable &table_for(std::size_t choice)
{
    static std::map<int, CodePageTable> tables;
    const std::span<const int> pages = known_code_pages();
    const int number = pages[choice % pages.size()];
    auto found = tables.find(number);
    if (found == tables.end())
        found = tables.emplace(number, code_page_table(number)).first;
    return found->second;
}

std::vector<std::uint8_t> gzipped(std::span<const std::uint8_t> bytes)
{
    z_stream stream{};
    // A small window and little memory: the inputs are small, and each run sets it up anew.
    require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 9 + 16, 1, Z_DEFAULT_STRATEGY) == Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef *>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    require(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What `entry` writes of `font`, converted back by the tool's own reader.
std::array<std::uint8_t, font_size> written_and_read(const FormatEntry &entry, const ConvertedFont &font,
                                                     const CodePageTable &code_page, int number,
                                                     const std::array<std::uint8_t, font_size> *ega)
{
    const FontToWrite to_write{font.cells, number, &code_page, ega, nullptr};
    auto written = entry.write(to_write);
    require(written.ok());
    auto back = convert_core(written.value().bytes, ReadRequest{code_page, number, true, true, 16}, Place::Default,
                             Cut::Vga, host_readers());
    require(back.ok());
    return back.value().cells;
}

// The writers' round trips: a CPI and a BDF give back the same cells, a
// hex file, an OTB and a TTF the same at every code they name by its
// character (FreeType's reader finds a glyph by its character alone).
void check_writers(const ConvertedFont &font, const CodePageTable &code_page, int number)
{
    const auto ega = cut_for_ega(font);
    const auto *ega_cells = ega ? &ega.value().cells : nullptr;
    if (ega)
        require(written_and_read(format_entry(FontFormat::Cpi), font, code_page, number, ega_cells) == font.cells);
    require(written_and_read(format_entry(FontFormat::Bdf), font, code_page, number, nullptr) == font.cells);
    const std::array<bool, 256> named = codes_named_by_character(code_page);
    for (const FormatEntry *entry : {&format_entry(FontFormat::UnifontHex), &otb_format, &ttf_format}) {
        const auto back = written_and_read(*entry, font, code_page, number, entry->holds_ega_cut ? ega_cells : nullptr);
        for (std::size_t code = 0; code < 256; ++code)
            if (named[code])
                require(std::equal(back.begin() + code * 16, back.begin() + code * 16 + 16,
                                   font.cells.begin() + code * 16));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    std::span<const std::uint8_t> body(data + 1, size - 1);
    std::vector<std::uint8_t> packed;
    if ((choice & 0x80) != 0) {
        packed = gzipped(body);
        body = packed;
    }
    const Place places[] = {Place::Default, Place::Top, Place::Centre};
    const Place place = places[((choice >> 5) & 3) % 3];

    const int number = known_code_pages()[(choice & 0x1F) % known_code_pages().size()];
    const CodePageTable &code_page = table_for(choice & 0x1F);
    // Bit 40h asks for an EGA's 14 lines (a file of several sizes gives its
    // own, the rest are cut); a file of several code pages picks by number.
    const bool ega = (choice & 0x40) != 0;
    const ReadRequest request{code_page, number, (choice & 0x20) != 0, true, ega ? ega_lines : cell_height};
    auto font = convert_core(body, request, place, ega ? Cut::Ega : Cut::Vga, host_readers());
    if (!font) {
        require(!font.error().message.empty()); // bad input is refused with a message
        return 0;
    }
    const ConvertedFont &out = font.value();
    for (int code = 0; ega && code < glyph_count; ++code) // an EGA shows lines 0-13
        require(out.cells[std::size_t(code) * cell_height + 14] == 0 &&
                out.cells[std::size_t(code) * cell_height + 15] == 0);
    // Every code is drawn, blank, or named in at most one list.
    require(out.missing_codes.size() + out.wide_codes.size() + out.stand_in_codes.size() <= 256);
    require(2 * out.wide_codes.size() <= out.wide_codes.size() + std::size_t(out.drawn_count));
    // What convert and export write.
    require(format_entry(FontFormat::Raw).write({out.cells}).value().bytes.size() == 4096);
    require(format_entry(FontFormat::Psf2).write({out.cells, number, &code_page}).value().bytes.size() > 4096);
    check_writers(out, code_page, number);
    return 0;
}
