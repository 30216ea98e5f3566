#include "glyphset_font/core/read_source_font.h"

#include "glyphset_font/core/detect_format.h"
#include "glyphset_font/core/psf_font.h"
#include "glyphset_font/core/raw_font.h"
#include "glyphset_font/core/unifont_hex.h"

namespace glyphset_font {

Result<SourceFont> read_source_font(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return FontError::bad("the file is empty");
    switch (detect_format(bytes)) {
    case FontFormat::Psf1:
        return read_psf1(bytes);
    case FontFormat::Psf2:
        return read_psf2(bytes);
    case FontFormat::UnifontHex:
        return read_unifont_hex(bytes);
    case FontFormat::Raw:
        return read_raw_font(bytes);
    case FontFormat::Bdf:
    case FontFormat::Pcf:
    case FontFormat::WindowsFont:
    case FontFormat::Gzip:
        return FontError{ErrorKind::NeedsHostTool, "this format needs the host tool glyphset-font"};
    case FontFormat::Unknown:
        break;
    }
    return FontError::bad("not a font of a known format (PSF, Unifont hex, BDF, PCF, Windows FON/FNT, "
                          "or a raw 8-wide font of 2,048, 3,584 or 4,096 bytes)");
}

} // namespace glyphset_font
