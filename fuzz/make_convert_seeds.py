#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_convert: one small font of each format
that glyphset-font reads, made here from nothing but the OpenType one,
which is Debian's Terminus (fonts-terminus-otb) cut by fontTools to five
glyphs in its 8x14 and 8x16 strikes. Each seed starts with the harness's
choice byte (code page, cut, placement, gzip); see fuzz_convert.cpp. Run it
with Debian's python3, which has fontTools (python3-fonttools)."""
import bz2
import gzip
import io
import lzma
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "glyphset_font", "tests"))
import cpi_files  # noqa: E402


def glyph(i, height):
    return bytes(((i * 37 + line * 11) & 0xFF) for line in range(height))


def psf1(count=256, height=16, table=True):
    mode = (0x01 if count == 512 else 0) | (0x02 if table else 0)
    out = bytes([0x36, 0x04, mode, height]) + b"".join(glyph(i, height) for i in range(count))
    if table:
        for i in range(count):
            out += struct.pack("<H", 0x20 + i if i < 0x5F else 0x2500 + i) + b"\xff\xff"
    return out


def psf2(count=256, height=16, width=8, table=True):
    row = (width + 7) // 8
    header = struct.pack("<8I", 0x864AB572, 0, 32, 1 if table else 0, count, row * height, height, width)
    out = header + b"".join(glyph(i, row * height) for i in range(count))
    if table:
        for i in range(count):
            out += chr(0x20 + i if i < 0x5F else 0x400 + i).encode() + b"\xff"
    return out


def hex_font():
    lines = [f"{cp:04X}:{glyph(cp, 16).hex().upper()}" for cp in list(range(0x20, 0x7F)) + [0x2500, 0x263A]]
    lines.append("00AD:" + "00" * 32)  # a wide glyph
    return ("\n".join(lines) + "\n").encode()


def bdf(registry="ISO8859", encoding="1", wide=(), bits_a_pixel=1):
    """A BDF of three glyphs (A, B and the byte C4h), those in `wide` 10 pixels wide."""
    chars = []
    for cp in (0x41, 0x42, 0xC4):
        width = 10 if cp in wide else 8
        if bits_a_pixel == 1:
            rows = "\n".join(f"{b:02X}" + ("C0" if width > 8 else "") for b in glyph(cp, 14))
        else:  # each pixel all ink or none, in bits_a_pixel bits
            full = (1 << bits_a_pixel) - 1
            rows = "\n".join(f"{sum(full << (bits_a_pixel * (width - 1 - x)) for x in range(width) if b >> (7 - x) & 1):0{(width * bits_a_pixel + 7) // 8 * 2}X}"
                             for b in glyph(cp, 14))
        chars.append(f"STARTCHAR U{cp:04X}\nENCODING {cp}\nSWIDTH 500 0\nDWIDTH {width} 0\nBBX {width} 14 0 -2\n"
                     f"BITMAP\n{rows}\nENDCHAR\n")
    return (f"STARTFONT 2.1\nFONT -misc-seed-medium-r-normal--14-140-75-75-c-80-{registry}-{encoding}\n"
            f"SIZE 14 75 75{'' if bits_a_pixel == 1 else f' {bits_a_pixel}'}\nFONTBOUNDINGBOX 10 14 0 -2\nSTARTPROPERTIES 4\nFONT_ASCENT 12\n"
            f"FONT_DESCENT 2\nCHARSET_REGISTRY \"{registry}\"\nCHARSET_ENCODING \"{encoding}\"\nENDPROPERTIES\n"
            f"CHARS {len(chars)}\n" + "".join(chars) + "ENDFONT\n").encode()


def opentype():
    """Terminus's OpenType bitmaps, cut to A, B, Ä, ☺ and ─ in two strikes (some 900 bytes)."""
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont("/usr/share/fonts/opentype/terminus/terminus-normal.otb")
    for outlines in ("glyf", "loca"):  # empty in a bitmap font, and the subsetter trips on them
        if outlines in font:
            del font[outlines]
    options = subset.Options()
    options.drop_tables = [t for t in options.drop_tables if not t.startswith("EB")]
    options.notdef_outline, options.name_IDs, options.glyph_names = False, [], False
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=[0x41, 0x42, 0xC4, 0x263A, 0x2500])
    cutter.subset(font)
    eblc, ebdt = font["EBLC"], font["EBDT"]
    keep = [i for i, strike in enumerate(eblc.strikes) if strike.bitmapSizeTable.ppemY in (14, 16)]
    eblc.strikes = [eblc.strikes[i] for i in keep]
    ebdt.strikeData = [ebdt.strikeData[i] for i in keep]
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def raw_starting(start):
    """A 4,096-byte raw font whose first bytes look like another format's."""
    return start + (bytes(range(256)) * 16)[len(start):]


seeds = {
    "psf1_table": (0x00, psf1()),
    "psf1_512": (0x21, psf1(count=512)),
    "psf1_plain_14": (0x42, psf1(height=14, table=False)),
    "psf2_table": (0x03, psf2()),
    "psf2_wide": (0x04, psf2(width=9)),
    "hex": (0x05, hex_font()),
    "bdf": (0x26, bdf()),
    "raw_8": (0x07, bytes(range(256)) * 8),
    "raw_14": (0x08, bytes(range(256)) * 14),
    "raw_16": (0x09, bytes(range(256)) * 16),
    "psf1_gzip": (0x8A, psf1()),  # the harness gzips it
    "psf1_gzipped_inside": (0x0B, gzip.compress(psf1(), mtime=0)),
    "truncated_psf2": (0x0C, psf2()[:40]),
    "bdf_ibm_cp437": (0x0D, bdf("IBM", "CP437")),
    "bdf_unknown_set": (0x0E, bdf("DEC", "DECtech")),
    "bdf_x11_encoding_file": (0x0F, bdf("VISCII1.1", "1")),
    "bdf_one_wide": (0x10, bdf(wide=(0x42,))),
    "bdf_mostly_wide": (0x11, bdf(wide=(0x41, 0x42))),
    # Found by fuzz_convert: a glyph of 2 bits a pixel was read as 8 bits a
    # pixel, past the end of its lines.
    "bdf_two_bits_a_pixel": (0x0E, bdf(bits_a_pixel=2)),
    "bdf_four_bits_a_pixel": (0x26, bdf(bits_a_pixel=4)),
    "hex_trailing_space": (0x12, hex_font().replace(b"\n", b" \r\n")),
    "gzip_twice": (0x93, gzip.compress(psf1(), mtime=0)),  # gzipped once more by the harness
    "raw_like_psf1": (0x14, raw_starting(b"\x36\x04")),
    "raw_like_gzip": (0x15, raw_starting(b"\x1f\x8b")),
    "raw_like_hex": (0x16, raw_starting(b"0041:")),
    "raw_like_mz": (0x17, raw_starting(b"MZ")),
    # Code-page files: the choice byte's 20h asks for the code page (850 is
    # the fourth known one), 40h for the EGA's 14 lines.
    "cpi_font": (0x23, cpi_files.font_cpi([(437, cpi_files.three_sizes(437)), (850, cpi_files.three_sizes(850))])),
    "cpi_font_one_page": (0x40, cpi_files.font_cpi([(850, [(14, cpi_files.glyphs(850, 14))])])),
    "cpi_font_nt": (0x63, cpi_files.font_cpi([(437, cpi_files.three_sizes(437)), (850, cpi_files.three_sizes(850))],
                                             nt=True)),
    "cpi_drfont": (0x23, cpi_files.drfont_cpi([(437, cpi_files.three_sizes(437)), (850, cpi_files.three_sizes(850))])),
    "cpi_small_sizes": (0x00, cpi_files.font_cpi([(437, [(8, cpi_files.glyphs(437, 8)), (6, cpi_files.glyphs(437, 6))])])),
    "cp_one_entry": (0x03, cpi_files.cp_file(850, cpi_files.three_sizes(850))),
    "cpx_packed": (0x00, b"\xe9\x00\x00UPX!" + bytes(200)),
    # Found by fuzz_convert: a .cp whose font data claims more fonts than
    # follow was read past its end, where the next font's header would be.
    "cp_font_header_past_the_end": (0x03, cpi_files.cp_file(850, [(16, cpi_files.glyphs(850, 16))])[:30] + b"\x03"
                                    + cpi_files.cp_file(850, [(16, cpi_files.glyphs(850, 16))])[31:]),
    # Choice bit 40h: the EGA cut.
    "xz_psf1": (0x01, lzma.compress(psf1())),
    "xz_bdf_ega": (0x43, lzma.compress(bdf())),
    "xz_truncated": (0x02, lzma.compress(psf1())[:200]),
    "bzip2_psf2": (0x04, bz2.compress(psf2())),
    "bzip2_two_streams": (0x05, bz2.compress(psf1()[:900]) + bz2.compress(psf1()[900:])),
    "bzip2_in_xz": (0x06, lzma.compress(bz2.compress(psf1()))),
    "opentype": (0x03, opentype()),
    "opentype_ega": (0x40, opentype()),
    "bdf_nine_wide": (0x07, bdf().replace(b"BBX 8 14", b"BBX 9 14").replace(b"DWIDTH 8", b"DWIDTH 9")),
    "hexdraw": (0x08, b"0041:\t--------\n" + b"\t---##---\n" * 15 + b"\n"),
    "bdf_metricsset": (0x09, bdf().replace(b"SIZE 14", b"METRICSSET 2\nSIZE 14")),
}
folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "convert")
os.makedirs(folder, exist_ok=True)
for old in os.listdir(folder):
    os.remove(os.path.join(folder, old))
for name, (choice, data) in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes([choice]) + data)
