#pragma once
// One font completed from others, in priority order (convert --fill-from),
// as a console font is built from several sources.
#include <filesystem>
#include <vector>

#include "glyphset_font/core/convert_core.h"
#include "glyphset_font/core/font_format.h"

namespace glyphset_font {

// Takes into `font` the codes it lacks from `from`, laid out in the same
// code page: a code with no glyph, or with one too wide for the cell. A
// code drawn by a stand-in (another character's glyph, through the font's
// own table) has a glyph, and keeps it. For an EGA cut `font` is already
// cut, and each glyph taken is moved into lines 0-13 by `from`'s own
// placement; one whose ink needs more lines is not taken.
void fill_font(ConvertedFont &font, const ConvertedFont &from, Cut cut);

// The font in `path`, cut for `cut` (refused when it does not fit), with
// what it lacks taken from the fonts of `fill_from`, first one first. A
// file of several sizes gives the one for the cut (request.lines aside).
ConvertedFont convert_filled_font(const std::filesystem::path &path,
                                  const std::vector<std::filesystem::path> &fill_from, const ReadRequest &request,
                                  Place place, Cut cut);

} // namespace glyphset_font
