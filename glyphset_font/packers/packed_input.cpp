#include "glyphset_font/packers/packed_input.h"

#include <algorithm>

#include "glyphset_font/input_limit.h"

namespace glyphset_font {

Result<std::vector<std::uint8_t>> unpack_in_pieces(std::size_t packed_size, const std::string &format,
                                                   const UnpackStep &step)
{
    std::vector<std::uint8_t> out;
    // Room for a font packed 4 to 1 at first, then twice as much each time.
    std::size_t piece = std::max<std::size_t>(4096, packed_size * 4);
    for (;;) {
        const std::size_t had = out.size();
        // One byte past the limit is room enough to tell content larger
        // than it.
        piece = std::min(piece, largest_font_input + 1 - had);
        out.resize(had + piece);
        std::size_t filled = 0;
        auto ended = step(std::span<std::uint8_t>(out.data() + had, piece), filled);
        out.resize(had + filled);
        if (out.size() > largest_font_input)
            return FontError::bad(format + " content is larger than any font");
        if (!ended)
            return ended.error();
        if (ended.value())
            return out;
        piece *= 2;
    }
}

} // namespace glyphset_font
