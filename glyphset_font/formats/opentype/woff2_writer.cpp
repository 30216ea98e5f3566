#include "glyphset_font/formats/opentype/woff2_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <woff2/encode.h>

#include "glyphset_font/formats/opentype/opentype_writer.h"
#include "glyphset_font/formats/signature.h"

namespace glyphset_font {
namespace {

// libwoff tells on stderr how much it packed; the tool's messages are its
// own. The tool runs in one thread, so stderr can be set aside meanwhile.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr &) = delete;
    QuietStderr &operator=(const QuietStderr &) = delete;

private:
    int saved_;
};

// Brotli's quality, of 0-11: 5 packs a font in a quarter of the time that
// libwoff's 11 takes (under 10 ms against 40, the bar of an export being
// 20), for some 14% more bytes (7,068 for VGA437 against 6,204).
constexpr int brotli_quality = 5;

Result<WrittenFont> write_woff2(const FontToWrite &font)
{
    auto ttf = write_opentype(font, OpenTypeKind::Outlines);
    if (!ttf)
        return ttf;
    const std::vector<std::uint8_t> &sfnt = ttf.value().bytes;
    std::vector<std::uint8_t> packed(woff2::MaxWOFF2CompressedSize(sfnt.data(), sfnt.size()));
    std::size_t size = packed.size();
    woff2::WOFF2Params params;
    params.brotli_quality = brotli_quality;
    bool done = false;
    {
        const QuietStderr quiet;
        done = woff2::ConvertTTFToWOFF2(sfnt.data(), sfnt.size(), packed.data(), &size, params);
    }
    if (!done)
        return FontError::bad("libwoff could not pack the TrueType font as WOFF2");
    packed.resize(size);
    ttf.value().bytes = std::move(packed);
    return ttf;
}

} // namespace

const FormatEntry woff2_format = {
    .format = FontFormat::OpenType,
    .name = "WOFF2",
    .signature = [](std::span<const std::uint8_t> bytes) { return starts_with(bytes, "wOF2"); },
    .write = write_woff2,
    .extension = ".woff2",
    .names_glyphs = "the WOFF2 font's cmap names them",
    .holds_ega_cut = true,
};

} // namespace glyphset_font
