#pragma once
// The layout of the Linux console's font files, for the reader and the
// writer alike: PSF1's 4-byte header, and PSF2's 32-byte one of eight
// little-endian double words.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glyphset_font {

inline constexpr std::string_view psf1_magic = "\x36\x04";
inline constexpr std::size_t psf1_header_size = 4;
inline constexpr std::size_t psf1_mode_at = 2, psf1_height_at = 3;
inline constexpr std::uint8_t psf1_mode_512 = 0x01, psf1_mode_table = 0x02, psf1_mode_sequences = 0x04;

inline constexpr std::string_view psf2_magic = "\x72\xb5\x4a\x86";
inline constexpr std::size_t psf2_header_size = 32;
// Where each double word of the header stands, after the magic.
enum Psf2Field : std::size_t {
    psf2_version_at = 4,
    psf2_header_size_at = 8,
    psf2_flags_at = 12,
    psf2_count_at = 16,
    psf2_glyph_bytes_at = 20,
    psf2_height_at = 24,
    psf2_width_at = 28,
};
inline constexpr std::uint32_t psf2_flag_table = 0x01;
// In PSF2's table: the end of a glyph's entries, and the mark before a
// sequence of characters.
inline constexpr std::uint8_t psf2_glyph_end = 0xFF, psf2_sequence_start = 0xFE;

} // namespace glyphset_font
