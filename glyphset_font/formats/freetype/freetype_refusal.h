#pragma once
// Why FreeType cannot open a file that claims a format it reads: the
// kinds of font it leaves out, named, rather than "damaged".
#include <cstdint>
#include <span>
#include <string>

namespace glyphset_font {

// A BDF with a METRICSSET line (vertical metrics, or the default said
// aloud) or a Windows vector font is named as such; anything else is
// damaged or of an unknown format.
std::string why_freetype_refuses(std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
