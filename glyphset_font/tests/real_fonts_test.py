#!/usr/bin/env python3
"""glyphset-font convert on real fonts from Debian packages.

Each expected glyph is found by a route of this script's own: it reads the
PSF table, the hex line, pcf2bdf's BDF text or the FON's NE resources
itself, and finds the character of each code with Python's codecs.
"""
import functools
import gzip
import os
import struct
import subprocess
import tempfile
import unittest

import tool_test_main

TOOL = ""
CONSOLE = "/usr/share/consolefonts"
MISC = "/usr/share/fonts/X11/misc"
UNIFONT_HEX = "/usr/share/unifont/unifont.hex"
VGAFIX = "/usr/share/wine/fonts/vgafix.fon"

PC_SYMBOLS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"  # what the PC shows at 01h-1Fh, from IBM's chart
VGA_ASCENT = 12  # the tool lines a font's baseline up with the VGA font's


def read_bytes(path):
    with open(path, "rb") as f:
        data = f.read()
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


def char_of(code, code_page):
    """The character of a code above 7Fh, by Python's own codec."""
    return ord(bytes([code]).decode("cp%d" % code_page))


class Glyph:
    """Rows of one glyph (bit 7 leftmost) and the lines above its cell's baseline."""

    def __init__(self, rows, top_offset=0):
        self.rows, self.top_offset = rows, top_offset


def cell(rows, top):
    out = bytearray(16)
    out[top:top + len(rows)] = bytes(rows)
    return bytes(out)


# --- the fonts, read by this script ---------------------------------------

def psf_font(path):
    """(height, width, glyphs, first glyph of each character)."""
    data = read_bytes(path)
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + g * height:4 + (g + 1) * height] for g in range(count)]
        table, at, width = {}, 4 + count * height, 8
        if mode & 6:
            for g in range(count):
                seq = False
                while True:
                    (v,) = struct.unpack_from("<H", data, at)
                    at += 2
                    if v == 0xFFFF:
                        break
                    if v == 0xFFFE:
                        seq = True
                    elif not seq:
                        table.setdefault(v, g)
        return height, width, glyphs, table
    assert data[:4] == b"\x72\xb5\x4a\x86"
    _, hsize, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
    glyphs = [data[hsize + g * size:hsize + (g + 1) * size] for g in range(count)]
    table, at = {}, hsize + count * size
    if flags & 1:
        for g in range(count):
            end = data.index(b"\xff", at)
            entry = data[at:end].split(b"\xfe")[0].decode("utf-8")
            for ch in entry:
                table.setdefault(ord(ch), g)
            at = end + 1
    return height, width, glyphs, table


@functools.lru_cache(maxsize=None)
def hex_glyphs():
    """{character: 16 rows} for Unifont's 8-wide glyphs; 16-wide ones are None."""
    glyphs = {}
    with open(UNIFONT_HEX) as f:
        for line in f:
            code, digits = line.strip().split(":")
            glyphs[int(code, 16)] = bytes.fromhex(digits) if len(digits) == 32 else None
    return glyphs


def hex_glyph(ch):
    return hex_glyphs()[ch]


def bdf_font(pcf_path):
    """Ascent, descent, charset and {encoding: (w, h, xoff, yoff, rows)} from pcf2bdf's text."""
    text = subprocess.run(["pcf2bdf", pcf_path], capture_output=True, check=True, text=True).stdout
    props, chars, current = {}, {}, None
    lines = iter(text.splitlines())
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] in ("FONT_ASCENT", "FONT_DESCENT"):
            props[words[0]] = int(words[1])
        elif words[0] in ("CHARSET_REGISTRY", "CHARSET_ENCODING"):
            props[words[0]] = words[1].strip('"')
        elif words[0] == "ENCODING":
            current = {"code": int(words[1])}
        elif words[0] == "BBX":
            current["bbx"] = tuple(int(w) for w in words[1:5])
        elif words[0] == "BITMAP":
            rows = []
            for row in lines:
                if row.startswith("ENDCHAR"):
                    break
                rows.append(int(row[:2], 16))
            chars[current["code"]] = current["bbx"] + (rows,)
    return props, chars


def bdf_cell(props, glyph, top):
    w, h, xoff, yoff, rows = glyph
    ascent = props["FONT_ASCENT"]
    first = top + ascent - (yoff + h)
    return cell([r >> xoff for r in rows], first)


def fon_font(path):
    """The first FNT resource of an NE file: charset, ascent, height, {byte: rows}."""
    data = read_bytes(path)
    (ne,) = struct.unpack_from("<I", data, 0x3C)
    assert data[ne:ne + 2] == b"NE"
    (res_table,) = struct.unpack_from("<H", data, ne + 0x24)
    at = ne + res_table
    (shift,) = struct.unpack_from("<H", data, at)
    at += 2
    while True:
        type_id, count = struct.unpack_from("<HH", data, at)
        at += 8
        if type_id == 0x8008:  # RT_FONT
            offset, length = struct.unpack_from("<HH", data, at)
            fnt = data[offset << shift:(offset << shift) + (length << shift)]
            break
        at += 12 * count
    version = struct.unpack_from("<H", fnt, 0)[0]
    ascent = struct.unpack_from("<H", fnt, 74)[0]
    charset = fnt[85]
    height = struct.unpack_from("<H", fnt, 88)[0]
    first, last = fnt[95], fnt[96]
    entry, table = (4, 148) if version == 0x300 else (4, 118)
    glyphs = {}
    for i in range(last - first + 1):
        if version == 0x300:
            width, offset = struct.unpack_from("<HI", fnt, table + 6 * i)
        else:
            width, offset = struct.unpack_from("<HH", fnt, table + entry * i)
        if width <= 8:
            glyphs[first + i] = fnt[offset:offset + height]
    return charset, ascent, height, glyphs


# --- the tool -------------------------------------------------------------

def convert(source, *options):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "OUT.FNT")
        done = subprocess.run([TOOL, "convert", source, out, *options], capture_output=True, text=True)
        font = None
        if os.path.exists(out):
            with open(out, "rb") as f:
                font = f.read()
    return done, font


def glyph_at(font, code):
    return font[code * 16:code * 16 + 16]


class RealFonts(unittest.TestCase):
    def check_codes(self, source, options, expected):
        done, font = convert(source, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(len(font), 4096)
        for code, cell_bytes in expected.items():
            with self.subTest(source=os.path.basename(source), code="%02Xh" % code):
                self.assertEqual(glyph_at(font, code).hex(), cell_bytes.hex())
        return done

    def test_psf_fonts_with_a_table(self):
        cases = [
            # font, code page, --place, codes, first line of a shorter glyph
            ("Lat2-VGA14.psf.gz", 852, None, [0xA5, 0xC9, 0x41], 1),
            ("Lat2-VGA14.psf.gz", 852, "top", [0xA5], 0),
            ("CyrKoi-VGA16.psf.gz", 866, None, [0x80, 0xE0, 0xB0], 0),
            ("Uni3-Terminus16.psf.gz", 437, None, [0x01, 0x82, 0xDB, 0x7F], 0),  # 512 glyphs
            ("Uni1-VGA8.psf.gz", 850, None, [0x82, 0x41], 4),
            ("Uni2-Terminus12x6.psf.gz", 437, None, [0x41, 0x82, 0xC9], 2),  # PSF2, 6 wide
        ]
        symbols = {0x01: 0x263A, 0x7F: 0x2302}
        for name, cp, place, codes, top in cases:
            path = os.path.join(CONSOLE, name)
            height, width, glyphs, table = psf_font(path)
            self.assertTrue(width <= 8 and table)
            expected = {}
            for code in codes:
                ch = symbols.get(code) or (code if code < 0x80 else char_of(code, cp))
                expected[code] = cell(glyphs[table[ch]], top)
            options = ["--codepage", str(cp)] + (["--place", place] if place else [])
            self.check_codes(path, options, expected)

    def test_psf_without_a_table_keeps_glyph_i_at_code_i(self):
        data = read_bytes(os.path.join(CONSOLE, "Uni2-VGA16.psf.gz"))  # 512 glyphs of 16 lines
        bare = b"\x36\x04\x01\x10" + data[4:4 + 512 * 16]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "bare.psf")
            with open(path, "wb") as f:
                f.write(bare)
            done, font = convert(path, "--codepage", "866")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(font, data[4:4 + 4096])
        self.assertEqual(done.stderr, "glyphset-font: %s: note: the font names no characters, so it keeps its order "
                                      "(glyph i at code i) whatever --codepage says\n" % path)

    def test_raw_fonts_are_placed_and_keep_their_order(self):
        _, _, glyphs14, _ = psf_font(os.path.join(CONSOLE, "Lat2-VGA14.psf.gz"))
        _, _, glyphs8, _ = psf_font(os.path.join(CONSOLE, "Uni1-VGA8.psf.gz"))
        cases = [(glyphs14, [], 1), (glyphs14, ["--place", "top"], 0), (glyphs8, [], 4),
                 (glyphs8, ["--place", "centre"], 4)]
        for glyphs, options, top in cases:
            raw = b"".join(glyphs[:256])
            with tempfile.TemporaryDirectory() as tmp:
                path = os.path.join(tmp, "raw.bin")
                with open(path, "wb") as f:
                    f.write(raw)
                done, font = convert(path, *options)
            with self.subTest(size=len(raw), options=options):
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(font, b"".join(cell(g, top) for g in glyphs[:256]))

    def test_pcf_fonts(self):
        cases = [
            # 8x16: ISO8859-1, ascent 14, descent 2, so it fills the cell; no box drawing.
            ("8x16.pcf.gz", 437, [0x82, 0x41, 0xE1], 0, [0xC9, 0xB0, 0x01]),
            # 8x13: ISO10646-1, ascent 11: its baseline goes on the VGA's, line 1 on top.
            ("8x13.pcf.gz", 437, [0x82, 0xC9, 0xDB, 0x41], 1, []),
            # 7x14 in ISO8859-2: characters found through the charset.
            ("7x14-ISO8859-2.pcf.gz", 852, [0xA5, 0x41, 0xD8], 0, [0xC9]),
            # clB8x16: ISO646.1991-IRV, which is ASCII.
            ("clB8x16.pcf.gz", 437, [0x41, 0x7E, 0x67], None, [0x82, 0xC9]),
        ]
        for name, cp, codes, top, absent in cases:
            path = os.path.join(MISC, name)
            props, chars = bdf_font(path)
            registry = props["CHARSET_REGISTRY"]
            if registry == "ISO10646" or registry == "ISO8859" and props["CHARSET_ENCODING"] == "1":
                encode = lambda ch: ch
            elif registry == "ISO646.1991":
                encode = lambda ch: chr(ch).encode("ascii")[0]
            else:
                charset = "iso%s-%s" % (props["CHARSET_REGISTRY"][3:], props["CHARSET_ENCODING"])
                encode = lambda ch, cs=charset: chr(ch).encode(cs)[0]
            if top is None:  # the font is shorter: its baseline on the VGA's
                height = props["FONT_ASCENT"] + props["FONT_DESCENT"]
                top = min(max(VGA_ASCENT - props["FONT_ASCENT"], 0), 16 - height)
            expected = {}
            for code in codes:
                ch = code if code < 0x80 else char_of(code, cp)
                expected[code] = bdf_cell(props, chars[encode(ch)], top)
            for code in absent:
                expected[code] = bytes(16)
            done = self.check_codes(path, ["--codepage", str(cp)], expected)
            for code in absent:
                self.assertIn(" %02Xh" % code, done.stderr)

    def test_x11_character_sets(self):
        """Each code 80h-FFh against the font's glyph for the byte that Python's codec (or, for MIK, which it
        lacks, the published chart's Cyrillic block) gives for the code page's character."""
        mik = {0x410 + i: 0x80 + i for i in range(64)}  # MIK: A to ya at 80h-BFh
        # An IBM code page's font draws the PC's symbols at 01h-1Fh: ¶ and § are there in CP852 and CP865,
        # which have no other code for them.
        pc_symbols = {ord(ch): code for code, ch in enumerate(PC_SYMBOLS, 1)}
        cases = [
            # font, codec of its set, code page; from xfonts-terminus(-dos) and xfonts-cronyx-cp1251-misc
            ("ter-u16n_cp1251.pcf.gz", "cp1251", 866), ("ter-u16n_ibm437.pcf.gz", "cp437", 866),
            ("ter-u16n_ibm850.pcf.gz", "cp850", 852), ("ter-u16n_ibm852.pcf.gz", "cp852", 850),
            ("ter-u16n_ibm855.pcf.gz", "cp855", 866), ("ter-u16n_ibm860.pcf.gz", "cp860", 437),
            ("ter-u16n_ibm863.pcf.gz", "cp863", 437), ("ter-u16n_ibm865.pcf.gz", "cp865", 850),
            ("ter-u16n_ibm866.pcf.gz", "cp866", 437), ("ter-u16n_ibm869.pcf.gz", "cp869", 737),
            ("ter-u16n_koi8-r.pcf.gz", "koi8_r", 866), ("ter-u16n_koi8-u.pcf.gz", "koi8_u", 866),
            ("ter-u16n_pt154.pcf.gz", "ptcp154", 866), ("ter-u16n_ruscii.pcf.gz", "cp1125", 866),
            ("ter-u16n_mik.pcf.gz", mik, 866), ("koi8x16_w.pcf.gz", "cp1251", 866),
        ]
        for name, codec, cp in cases:
            path = os.path.join(MISC, name)
            props, chars = bdf_font(path)
            self.assertEqual(props["FONT_ASCENT"] + props["FONT_DESCENT"], 16)
            expected = {}
            for code in range(0x80, 0x100):
                ch = char_of(code, cp)
                if isinstance(codec, dict):
                    if ch not in codec:
                        continue
                    byte = codec[ch]
                else:
                    try:
                        byte = chr(ch).encode(codec)[0]
                    except UnicodeEncodeError:
                        byte = pc_symbols.get(ch) if name.startswith("ter-u16n_ibm") else None
                blank = byte is None or byte not in chars or ch == 0xA0
                if ch != 0xA0:
                    expected[code] = bytes(16) if blank else bdf_cell(props, chars[byte], 0)
            with self.subTest(font=name):
                done = self.check_codes(path, ["--codepage", str(cp)], expected)
                self.assertNotIn("own order", done.stderr)

    def test_unifont_hex(self):
        # U+00AD, code F0h of CP850 and CP852, is 16 wide in Unifont: named, not cropped.
        self.assertIsNone(hex_glyph(0xAD))
        missing = "glyphset-font: %s: 1 code has a glyph wider than 8 pixels: F0h\n" % UNIFONT_HEX
        cases = [(437, [0x82, 0xC9, 0xDB, 0x41], ""), (866, [0x80, 0xEF], ""), (852, [0xA5, 0xFD], missing),
                 (850, [0x9B, 0xD0], missing)]
        for cp, codes, warning in cases:
            expected = {code: hex_glyph(code if code < 0x80 else char_of(code, cp)) for code in codes}
            if warning:
                expected[0xF0] = bytes(16)
            done = self.check_codes(UNIFONT_HEX, ["--codepage", str(cp)], expected)
            self.assertEqual(done.stderr, warning)

    def test_unifont_hex_in_every_line_form(self):
        # Unifont's lines, each in one of the forms a hex file may take,
        # give what the file itself gives, warning included.
        forms = [
            lambda code, digits: b"%s:%s\n" % (code, digits),
            lambda code, digits: b"%s:%s\r\n" % (code, digits),
            lambda code, digits: b"%s:%s \t\n" % (code, digits),
            lambda code, digits: b"%s:%s\n" % (code.lower(), digits.lower()),
            lambda code, digits: b"%s:%s\n" % (code.rjust(6, b"0"), digits),
            lambda code, digits: b"%s:%s\n\n  \n" % (code, digits),
            # a second glyph of the same character: the first is kept
            lambda code, digits: b"%s:%s\n%s:%s\n" % (code, digits, code, b"F" * len(digits)),
        ]
        with open(UNIFONT_HEX, "rb") as f:
            lines = [line.rstrip(b"\n").split(b":") for line in f]
        text = b"".join(forms[i % len(forms)](code, digits) for i, (code, digits) in enumerate(lines))
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "forms.hex")
            with open(path, "wb") as f:
                f.write(text.rstrip(b"\n"))  # the last line without its line end
            for cp in ("437", "850"):
                with self.subTest(code_page=cp):
                    done_file, from_file = convert(UNIFONT_HEX, "--codepage", cp)
                    done_forms, from_forms = convert(path, "--codepage", cp)
                    self.assertEqual(done_forms.returncode, 0, done_forms.stderr)
                    self.assertEqual(done_forms.stderr.replace(path, UNIFONT_HEX), done_file.stderr)
                    self.assertEqual(from_forms, from_file)

    def test_unifont_pcf_gives_what_the_hex_gives(self):
        # The same font through FreeType and through the hex reader.
        for cp in ("437", "852"):
            done_hex, from_hex = convert(UNIFONT_HEX, "--codepage", cp)
            done_pcf, from_pcf = convert(os.path.join(MISC, "unifont.pcf.gz"), "--codepage", cp)
            with self.subTest(code_page=cp):
                self.assertEqual((done_hex.returncode, done_pcf.returncode), (0, 0))
                self.assertEqual(from_pcf, from_hex)

    def test_windows_fon(self):
        charset, ascent, height, glyphs = fon_font(VGAFIX)
        self.assertEqual(charset, 0)  # ANSI: Windows-1252
        top = min(max(VGA_ASCENT - ascent, 0), 16 - height)
        codes = [0x82, 0x41, 0x9A, 0xE1]
        expected = {}
        for code in codes:
            ch = code if code < 0x80 else char_of(code, 437)
            expected[code] = cell(glyphs[chr(ch).encode("cp1252")[0]], top)
        expected[0xC9] = bytes(16)  # no box drawing in Windows-1252
        done = self.check_codes(VGAFIX, [], expected)
        self.assertIn(" C9h", done.stderr)


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
