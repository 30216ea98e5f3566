// glyphset-font's conversion, from bytes of any content to the 4,096-byte
// font, as `convert` runs it once the file is read: recognised by content
// (gzip around it too), read by the format's reader (FreeType's from
// memory), laid out. All in memory, so that a run tries thousands of inputs
// a second; reading and writing files has tests of its own, and the
// writers a target of their own (fuzz_write). The first byte
// of each input picks the code page, the cut (VGA or EGA), the placement
// and whether the rest is gzipped first, so every reader is reached
// through the same door as on the command line.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/code_page_choice.h"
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

    const int number = fuzz::code_page_number(choice & 0x1F);
    const CodePageTable &code_page = fuzz::code_page_for(choice & 0x1F);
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
    return 0;
}
