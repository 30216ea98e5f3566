#include "glyphset_font/formats/font_format.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "glyphset_font/formats/format_entries.h"
#include "glyphset_font/packers/packer_table.h"

namespace glyphset_font {
namespace {

// Strongest first: long magic numbers, then two-byte ones, then the hex
// file's pattern and the bare FNT's version word, a code page entry's
// header words and a UPX mark, and raw, known only by its size, last. A
// 4,096-byte raw font can begin with any of these: the reader then tells,
// and read_font falls back to raw. MZ comes before raw, so that a 4,096-byte
// Windows font is read as one.
const FormatEntry *const table[] = {&cpi_format,      &psf2_format, &pcf_format, &bdf_format,
                                    &opentype_format, &psf1_format, &fon_format, &unifont_hex_format,
                                    &fnt_format,      &cp_format,   &cpx_format, &otb_format, &ttf_format, &raw_format};

bool same_extension(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::span<const FormatEntry *const> format_table()
{
    return table;
}

const FormatEntry &format_entry(FontFormat format)
{
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [format](const FormatEntry *entry) { return entry->format == format; });
    if (found != std::end(table))
        return **found;
    const auto packers = packer_table();
    const auto packer =
        std::find_if(packers.begin(), packers.end(), [format](const Packer &p) { return p.entry.format == format; });
    return packer != packers.end() ? packer->entry : raw_format; // every format has an entry: raw is never reached
}

const FormatEntry *detect_format(std::span<const std::uint8_t> bytes)
{
    if (const Packer *packer = detect_packer(bytes))
        return &packer->entry;
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [bytes](const FormatEntry *entry) { return entry->signature(bytes); });
    return found != std::end(table) ? *found : nullptr;
}

const FormatEntry *writer_for_extension(std::string_view extension, std::span<const FormatEntry *const> host)
{
    const auto writes = [extension](const FormatEntry *entry) {
        return entry->write != nullptr && entry->extension != nullptr && same_extension(entry->extension, extension);
    };
    const auto found = std::find_if(std::begin(table), std::end(table), writes);
    if (found != std::end(table))
        return *found;
    const auto host_found = std::find_if(host.begin(), host.end(), writes);
    return host_found != host.end() ? *host_found : nullptr;
}

std::string written_extensions(std::span<const FormatEntry *const> host)
{
    std::string list;
    for (const auto entries : {format_table(), host})
        for (const FormatEntry *entry : entries)
            if (entry->write != nullptr && entry->extension != nullptr && entry != &raw_format)
                list += (list.empty() ? "" : ", ") + std::string(entry->extension);
    return list;
}

std::optional<FontError> refuse_without_table(const FontToWrite &font, const std::string &format)
{
    if (font.code_page != nullptr)
        return std::nullopt;
    return FontError{ErrorKind::UnknownCodePage, "code page " + std::to_string(font.code_page_number) +
                                                     " is not one the tool has a table for, and a " + format +
                                                     " names the Unicode character of each glyph"};
}

Result<SourceFont> read_font(std::span<const std::uint8_t> bytes, const ReadRequest &request,
                             std::span<const HostReader> host)
{
    if (bytes.empty())
        return FontError{ErrorKind::UnknownFormat, "the file is empty"};
    const FormatEntry *entry = detect_format(bytes);
    if (entry == nullptr)
        return FontError{
            ErrorKind::UnknownFormat,
            "not a font of a known format (PSF, Unifont hex, BDF, PCF, Windows FON/FNT, OpenType bitmaps, CPI, "
            "or a raw 8-wide font of 2,048, 3,584 or 4,096 bytes)"};
    if (!request.code_page_known && !entry->takes_any_code_page)
        return FontError{ErrorKind::UnknownCodePage,
                         "code page " + std::to_string(request.code_page_number) +
                             " is not one the tool has a table for; only a CPI's glyphs are taken by its number"};
    const auto host_reader = std::find_if(host.begin(), host.end(),
                                          [entry](const HostReader &reader) { return reader.format == entry->format; });
    const FontReader read = host_reader != host.end() ? host_reader->read : entry->read;
    if (read == nullptr)
        return FontError{ErrorKind::NeedsHostTool,
                         std::string(entry->name) + " files need the host tool glyphset-font"};
    auto font = read(bytes, request);
    if (font || entry->format == FontFormat::Raw || !raw_format.signature(bytes) ||
        font.error().kind != ErrorKind::BadInput)
        return font;
    // A raw font's first bytes can look like another format's signature.
    auto raw = raw_format.read(bytes, request);
    if (raw)
        raw.value().notes.push_back("read as a raw font of " + std::to_string(bytes.size()) +
                                    " bytes: it begins like a " + entry->name + " file, but " + font.error().message);
    return raw;
}

} // namespace glyphset_font
