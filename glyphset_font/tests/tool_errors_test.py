#!/usr/bin/env python3
"""glyphset-font on bad input and bad command lines.

Bad input: exit status 1 (3 for a file of no known format), one line on
stderr naming the file, and no output file (nor a temporary one) left
behind. A bad command line: exit status 2.
"""
import gzip
import os
import stat
import struct
import subprocess
import tempfile
import unittest

import tool_test_main

TOOL = ""
UNIFONT_HEX = "/usr/share/unifont/unifont.hex"
LAT2_VGA14 = "/usr/share/consolefonts/Lat2-VGA14.psf.gz"


def psf1(mode=0, height=16, glyphs=256, table=b""):
    return b"\x36\x04" + bytes([mode, height]) + bytes(glyphs * height) + table


def psf2(count=256, size=16, height=16, width=8, flags=0, header=32, data=None, table=b""):
    """A PSF2 of blank glyphs; a header size above 32 that fits the data is padded out."""
    head = b"\x72\xb5\x4a\x86" + struct.pack("<7I", 0, header, flags, count, size, height, width)
    if header < 1024:
        head += bytes(max(header - 32, 0))
    return head + (bytes(count * size) if data is None else data) + table


def full_psf1_table(count=256):
    return b"".join(struct.pack("<HH", g + 0x100, 0xFFFF) for g in range(count))


def full_psf2_table(count=256):
    return b"".join(chr(0x100 + g).encode() + b"\xff" for g in range(count))


BAD_INPUTS = [
    # name, content, words the message must hold
    ("empty file", b"", "empty"),
    ("wrong magic", b"\x36\x05" + bytes(4095 + 3), "not a font"),
    ("wrong PSF2 magic", b"\x72\xb5\x4a\x87" + bytes(5000), "not a font"),
    ("truncated PSF1 header", b"\x36\x04\x00", "PSF1 header is truncated"),
    ("truncated PSF2 header", psf2()[:20], "PSF2 header is truncated"),
    ("truncated PSF1 glyph data", psf1()[:4 + 255 * 16], "PSF1 glyph data is truncated"),
    ("truncated PSF2 glyph data", psf2()[:32 + 100 * 16], "PSF2 glyph data is truncated"),
    ("truncated PSF1 table", psf1(mode=2, table=full_psf1_table()[:-3]), "PSF1 Unicode table is truncated"),
    ("PSF1 table past the end", psf1(mode=2), "PSF1 Unicode table is truncated at glyph 0"),
    ("truncated PSF2 table", psf2(flags=1, table=full_psf2_table()[:-1]), "PSF2 Unicode table is truncated"),
    ("PSF2 table past the end", psf2(flags=1), "PSF2 Unicode table is truncated at glyph 0"),
    ("bad UTF-8 in a PSF2 table", psf2(flags=1, table=b"\xc3\x28\xff" * 256), "bad UTF-8"),
    ("PSF1 of unknown mode", psf1(mode=8), "PSF1 mode 8"),
    ("PSF1 glyphs of 0 lines", psf1(height=0), "0 lines"),
    ("PSF1 glyphs of 17 lines", psf1(height=17), "8x17"),
    ("PSF2 of 0 glyphs", psf2(count=0, data=b""), "glyph count 0"),
    ("PSF2 count that does not fit", psf2(count=0xFFFFFFFF, data=bytes(64)), "glyph count 4294967295"),
    ("PSF2 count beyond the data", psf2(count=1 << 20, data=bytes(4096)), "glyph data is truncated"),
    ("PSF2 glyph size that does not fit", psf2(size=17), "cannot take 17 bytes"),
    ("PSF2 header size beyond the file", psf2(header=1 << 30, data=b""), "header size 1073741824"),
    ("PSF2 header size below 32", psf2(header=16), "header size 16"),
    ("PSF2 glyphs 9 wide", psf2(width=9, size=32), "9x16"),
    ("PSF2 glyphs 8x32", psf2(height=32, size=32), "8x32"),
    ("PSF2 glyphs 0 wide", psf2(width=0, size=0), "glyph size 0x16"),
    ("hex line without data", b"0041:\n", "hex line 1"),
    ("hex glyph of 30 digits", b"0041:" + b"0" * 32 + b"\n0042:" + b"0" * 30 + b"\n", "hex line 2"),
    ("hex code beyond Unicode", b"110000:" + b"0" * 32 + b"\n", "beyond Unicode"),
    ("hex data not hex", b"0041:" + b"G" * 32 + b"\n", "not hex digits"),
    ("hex data not hex, of a character no code page has",
     b"0041:" + b"0" * 32 + b"\n4E00:" + b"0" * 63 + b"G\n", "hex line 2: glyph data is not hex digits"),
    ("gzip truncated", gzip.compress(psf1())[:-30], "gzip data is truncated"),
    ("gzip damaged", gzip.compress(psf1())[:10] + b"\xff" * 40, "gzip data is damaged"),
    ("gzip around a bad font", gzip.compress(b"\x36\x04\x00"), "PSF1 header is truncated"),
    ("BDF that FreeType refuses", b"STARTFONT 2.1\nFONT x\n", "FreeType"),
    ("PCF that FreeType refuses", b"\x01fcp" + bytes(100), "FreeType"),
    ("FON that FreeType refuses", b"MZ" + bytes(200), "FreeType"),
    ("raw font of a size no font has", bytes(4095), "not a font"),
    ("gzipped twice", gzip.compress(gzip.compress(psf1())), "gzipped twice"),
    ("text", b"hello, world\n" * 20, "not a font of a known format"),
    ("gzip around text", gzip.compress(b"hello, world\n"), "not a font of a known format"),
    ("BDF of 8x16 with no glyph in the code page", None, "no glyph for any character of the code page"),
    ("BDF whose glyphs are mostly too wide", None, "wider than the 8 pixels of the cell (up to 10)"),
]


def bdf(glyphs, registry="ISO10646", encoding="1"):
    """A BDF of 16 lines: glyphs is [(encoding, width)], each glyph a full block."""
    chars = "".join("STARTCHAR c%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH %d 0\nBBX %d 16 0 -4\nBITMAP\n%s"
                    "ENDCHAR\n" % (code, code, width, width, ("FF" + ("C0" if width > 8 else "") + "\n") * 16)
                    for code, width in glyphs)
    return ("STARTFONT 2.1\nFONT -test-font-medium-r-normal--16-160-75-75-c-80-%s-%s\nSIZE 16 75 75\n"
            "FONTBOUNDINGBOX 10 16 0 -4\nSTARTPROPERTIES 4\nFONT_ASCENT 12\nFONT_DESCENT 4\n"
            "CHARSET_REGISTRY \"%s\"\nCHARSET_ENCODING \"%s\"\nENDPROPERTIES\nCHARS %d\n%sENDFONT\n"
            % (registry, encoding, registry, encoding, len(glyphs), chars)).encode()


BAD_CONTENT = {
    "BDF of 8x16 with no glyph in the code page": bdf([(0x4E00, 8), (0x4E01, 8)]),
    "BDF whose glyphs are mostly too wide": bdf([(0x41, 10), (0x42, 10), (0x43, 8)]),
}
BAD_INPUTS = [(name, BAD_CONTENT.get(name, content), words) for name, content, words in BAD_INPUTS]


def damaged_bdf(bbx="BBX 8 16 0 -4", rows=16):
    """The BDF of A and B, B's BBX line (line 39) replaced and its BITMAP (line 40) cut to `rows` rows."""
    good = bdf([(0x41, 8), (0x42, 8)]).decode()
    b = good.index("STARTCHAR c66")
    glyph = good[b:].replace("BBX 8 16 0 -4", bbx).replace("FF\n" * 16, "FF\n" * rows)
    return (good[:b] + glyph).encode()


# FreeType draws these glyphs blank or cut short; bdftopcf refuses them all
# but the one whose number is too long for it to read.
DAMAGED_BDFS = [
    # name, content, words, bdftopcf refuses it too
    ("BDF with letters for a BBX", damaged_bdf("BBX a b c d"),
     'BDF glyph "c66" (line 39): "BBX a b c d" is not a width, a height and two offsets', True),
    ("BDF with one number in its BBX", damaged_bdf("BBX 8"), '(line 39): "BBX 8" is not', True),
    ("BDF with five numbers in its BBX", damaged_bdf("BBX 8 16 0 -4 1"), '(line 39): "BBX 8 16 0 -4 1"', False),
    ("BDF glyph of a negative size", damaged_bdf("BBX -8 -16 0 0"), '(line 39): "BBX -8 -16 0 0" is not', True),
    ("BDF glyph beyond a PCF's metrics", damaged_bdf("BBX 8 16 0 99999"), '"BBX 8 16 0 99999" is not', True),
    ("BDF with a huge number", damaged_bdf("BBX 8 16 0 99999999999999999999"), "(line 39)", False),
    ("BDF glyph of fewer rows than its height", damaged_bdf(rows=13),
     'BDF glyph "c66" (line 40): its BITMAP has 13 rows, fewer than the 16 of its BBX', True),
    ("BDF glyph without a BBX", damaged_bdf(""), '(line 40): its BITMAP comes before any BBX line', True),
]
BAD_INPUTS += [(name, content, words) for name, content, words, _ in DAMAGED_BDFS]
# No font of any format the tool knows: exit status 3, so that ./try can
# give GLYPHSET the file as it is.
UNKNOWN_FORMAT = {"empty file", "wrong magic", "wrong PSF2 magic", "raw font of a size no font has", "text",
                  "gzip around text"}


def run(*args):
    # A tool that opened a FIFO to write would wait for a reader: the timeout ends that.
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=120)


class BadInput(unittest.TestCase):
    def assert_refused(self, done, path, words, folder, leftover=(), status=1):
        self.assertEqual(done.returncode, status, done.stderr)
        self.assertEqual(done.stdout, "")
        lines = done.stderr.splitlines()
        self.assertEqual(len(lines), 1, done.stderr)
        self.assertTrue(lines[0].startswith("glyphset-font: " + path + ": "), lines[0])
        self.assertIn(words, lines[0])
        self.assertEqual(sorted(os.listdir(folder)), sorted(leftover))

    def test_bad_fonts(self):
        commands = [("convert", "OUT.FNT"), ("chart", "OUT.png"), ("export", "OUT.psf")]
        for name, content, words in BAD_INPUTS:
            for command, output in commands:
                with self.subTest(name=name, command=command), tempfile.TemporaryDirectory() as tmp:
                    source = os.path.join(tmp, "in", "FONT")
                    os.mkdir(os.path.dirname(source))
                    with open(source, "wb") as f:
                        f.write(content)
                    out = os.path.join(tmp, "out")
                    os.mkdir(out)
                    done = run(command, source, os.path.join(out, output))
                    self.assert_refused(done, source, words, out, status=3 if name in UNKNOWN_FORMAT else 1)

    def test_bdftopcf_refuses_the_damaged_bdfs(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "in.bdf")
            for name, content, _, refused in [("the same BDF undamaged", damaged_bdf(), "", False)] + DAMAGED_BDFS:
                with self.subTest(name):
                    with open(source, "wb") as f:
                        f.write(content)
                    done = subprocess.run(["bdftopcf", "-o", os.path.join(tmp, "out.pcf"), source],
                                          capture_output=True)
                    self.assertEqual(done.returncode != 0, refused, done.stderr)
                    if not refused:
                        continue
                    self.assertIn(b"BDF Error on line", done.stderr)

    def test_a_blank_result_is_written_with_a_warning(self):
        # Glyphs of no size, and Terminus's OpenType bitmaps with its EBDT table zeroed past its header.
        with open("/usr/share/fonts/opentype/terminus/terminus-normal.otb", "rb") as f:
            otb = bytearray(f.read())
        count, = struct.unpack_from(">H", otb, 4)
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", otb, 12 + 16 * i)
            if tag == b"EBDT":
                otb[offset + 4:offset + length] = bytes(length - 4)
        blank = bdf([(0x41, 8), (0x42, 8)]).replace(b"BBX 8 16 0 -4", b"BBX 0 0 0 0").replace(b"FF\n", b"")
        for name, content in (("glyphs of no size", blank), ("a zeroed EBDT", bytes(otb))):
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                source, out = os.path.join(tmp, "IN"), os.path.join(tmp, "OUT.FNT")
                with open(source, "wb") as f:
                    f.write(content)
                done = run("convert", source, out)
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), bytes(4096))
                self.assertIn(source + ": warning: every glyph is blank: the font would show nothing\n", done.stderr)
        # A font with ink is not warned of.
        self.assertNotIn("blank", run("convert", LAT2_VGA14, os.path.join(tmp, "OUT.FNT")).stderr)

    def test_files_that_cannot_be_read_or_written(self):
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "a-folder")
            os.mkdir(folder)
            out = os.path.join(tmp, "out")
            os.mkdir(out)
            existing = os.path.join(out, "KEEP.FNT")
            with open(existing, "wb") as f:
                f.write(b"old")
            # Things a rename would replace by a regular file.
            fifo = os.path.join(out, "FIFO")
            os.mkfifo(fifo)
            to_fifo = os.path.join(out, "TO-FIFO")
            os.symlink("FIFO", to_fifo)
            to_nothing = os.path.join(out, "TO-NONE")
            os.symlink("NONE", to_nothing)
            kept = ["KEEP.FNT", "FIFO", "TO-FIFO", "TO-NONE"]
            cases = [
                # input, output, the file the message names, words, what the output folder holds after
                (folder, os.path.join(out, "A.FNT"), folder, "is a directory", kept),
                (os.path.join(tmp, "none"), os.path.join(out, "A.FNT"), os.path.join(tmp, "none"),
                 "cannot be opened", kept),
                (UNIFONT_HEX, os.path.join(tmp, "no-such-folder", "A.FNT"),
                 os.path.join(tmp, "no-such-folder", "A.FNT"), "cannot be written", kept),
                (UNIFONT_HEX, out, out, "is a directory", kept),
                (UNIFONT_HEX, fifo, fifo, "is not a regular file", kept),
                (UNIFONT_HEX, to_fifo, to_fifo, "is not a regular file", kept),
                (UNIFONT_HEX, to_nothing, to_nothing, "symbolic link to a file that does not exist", kept),
                # A bad input leaves an existing output as it was.
                (os.path.join(tmp, "none"), existing, os.path.join(tmp, "none"), "cannot be opened", kept),
            ]
            for source, target, named, words, leftover in cases:
                with self.subTest(source=source, target=target):
                    self.assert_refused(run("convert", source, target), named, words, out, leftover)
            with open(existing, "rb") as f:
                self.assertEqual(f.read(), b"old")
            self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
            self.assertEqual(os.readlink(to_fifo), "FIFO")
            self.assertEqual(os.readlink(to_nothing), "NONE")

    def test_a_link_to_a_regular_file_is_written_through(self):
        with tempfile.TemporaryDirectory() as tmp:
            real = os.path.join(tmp, "fonts", "REAL.FNT")
            os.mkdir(os.path.dirname(real))
            with open(real, "wb") as f:
                f.write(b"old")
            link = os.path.join(tmp, "LINK.FNT")
            os.symlink(os.path.join("fonts", "REAL.FNT"), link)
            done = run("convert", LAT2_VGA14, link)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(os.readlink(link), os.path.join("fonts", "REAL.FNT"))
            self.assertEqual(os.path.getsize(real), 4096)
            self.assertEqual(sorted(os.listdir(tmp)), ["LINK.FNT", "fonts"])
            self.assertEqual(os.listdir(os.path.dirname(real)), ["REAL.FNT"])


class CommandLine(unittest.TestCase):
    def test_usage_errors_exit_2(self):
        cases = [
            [],
            ["frobnicate", "a", "b"],
            ["convert", UNIFONT_HEX],
            ["convert", UNIFONT_HEX, "a", "b"],
            ["convert", UNIFONT_HEX, "A.FNT", "--codepage", "1252"],
            ["convert", UNIFONT_HEX, "A.FNT", "--codepage", "8５0"],
            ["convert", UNIFONT_HEX, "A.FNT", "--codepage"],
            ["convert", UNIFONT_HEX, "A.FNT", "--place", "bottom"],
            ["convert", UNIFONT_HEX, "A.FNT", "--scale", "2"],
            ["chart", UNIFONT_HEX, "A.png", "--scale", "0"],
            ["chart", UNIFONT_HEX, "A.png", "--scale", "33"],
            ["chart", UNIFONT_HEX, "A.png", "--bare=yes"],
            ["export", UNIFONT_HEX, "A.psf", "--bare"],
            ["convert", UNIFONT_HEX, "A.FNT", "-x"],
            ["convert", UNIFONT_HEX, "A.FNT", "--frob"],
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for args in cases:
                with self.subTest(args=args):
                    done = subprocess.run([TOOL, *args], capture_output=True, text=True, cwd=tmp)
                    self.assertEqual(done.returncode, 2, done.stderr)
                    self.assertTrue(done.stderr.startswith("glyphset-font: "), done.stderr)
                    self.assertEqual(os.listdir(tmp), [])

    def test_double_dash_ends_the_options(self):
        cases = [
            # arguments, exit status, the files the folder holds after
            (["convert", "--", "--FONT", "--OUT"], 0, ["--FONT", "--OUT"]),
            (["convert", "--", "--FONT", "--help"], 0, ["--FONT", "--help"]),
            (["convert", "--FONT", "--", "--OUT"], 2, ["--FONT"]),
            (["convert", "--", "--FONT", "A.FNT", "--codepage", "850"], 2, ["--FONT"]),
        ]
        for args, status, files in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                with open(UNIFONT_HEX, "rb") as source, open(os.path.join(tmp, "--FONT"), "wb") as copy:
                    copy.write(source.read())
                done = subprocess.run([TOOL, *args], capture_output=True, text=True, cwd=tmp)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertEqual(sorted(os.listdir(tmp)), sorted(files))

    def test_an_unknown_option_is_named(self):
        for option in ("-x", "--frob", "-codepage"):
            with self.subTest(option=option):
                done = run("convert", UNIFONT_HEX, "A.FNT", option)
                self.assertEqual(done.returncode, 2)
                self.assertIn("convert has no option " + option, done.stderr)
                self.assertNotIn("file names", done.stderr)

    def test_help(self):
        cases = [(["--help"], "Commands:"), (["-h"], "Exit status:"), (["convert", "--help"], "--verbose"),
                 (["convert", "-h"], "Exit status:"), (["chart", "--help"], "default 3"), (["convert", "--help"], "convert INPUT OUTPUT"),
                 (["chart", "-h"], "--bare"), (["export", "--help"], "PSF2"), (["help", "chart"], "--scale"),
                 (["export", "--help"], "[--codepage CP] [--place top|centre]"), (["chart", "--help"], "[--place"),
                 (["--help"], "  3  an input that is not a font of a known format"),
                 (["chart", "--help"], "  3  an input that is not a font of a known format")]
        for args, words in cases:
            with self.subTest(args=args):
                done = run(*args)
                self.assertEqual(done.returncode, 0)
                self.assertIn(words, done.stdout)
                self.assertEqual(done.stderr, "")


def write(folder, name, content):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(content)
    return path


class Messages(unittest.TestCase):
    """What convert tells the user, one line each, for a font it writes."""

    def convert(self, content, *options, name="FONT", output="OUT.FNT"):
        with tempfile.TemporaryDirectory() as tmp:
            source = content if isinstance(content, str) else write(tmp, name, content)
            out = os.path.join(tmp, output)
            done = run("convert", source, out, *options)
            font = None
            if os.path.exists(out):
                with open(out, "rb") as f:
                    font = f.read()
        return done, source, font

    def test_notes_and_warnings(self):
        raw = bytes(range(256)) * 16
        cases = [
            # content, options, status, words of the one line on stderr ("" for none)
            (raw, [], 0, ""),
            (raw, ["--codepage", "866"], 0, "note: the font names no characters, so it keeps its order"),
            (b"\x36\x04\x00\x10" + raw, ["--codepage", "850"], 0,
             "note: the font names no characters, so it keeps its order"),
            # 4,096 bytes that begin like another format: raw, with a note.
            (b"\x36\x04" + raw[2:], [], 0, "note: read as a raw font of 4096 bytes: it begins like a PSF1 file"),
            (b"\x1f\x8b" + raw[2:], [], 0, "note: read as a raw font of 4096 bytes: it begins like a gzip file"),
            (b"0041:" + raw[5:], [], 0, "note: read as a raw font of 4096 bytes: it begins like a Unifont hex"),
            (b"MZ" + raw[2:], [], 0, "note: read as a raw font of 4096 bytes: it begins like a Windows FON"),
            (bdf([(0x41, 8), (0x42, 10), (0x43, 8)]), [], 0, "1 code has a glyph wider than 8 pixels: 42h"),
            (bdf([(0x41, 8), (0x42, 8)], "DEC", "DECtech"), ["--codepage", "866"], 0,
             "warning: its character set dec-dectech is not one the tool knows: its glyphs stay in their own "
             "order (glyph i at code i), not in code page 866"),
            (b"0041:" + b"18" * 16 + b" \n0042:" + b"3C" * 16 + b"\t\r\n", [], 0, ""),  # trailing blanks
        ]
        for content, options, status, words in cases:
            with self.subTest(start=content[:8], options=options):
                done, source, font = self.convert(content, *options)
                self.assertEqual(done.returncode, status, done.stderr)
                lines = [line for line in done.stderr.splitlines() if "no glyph" not in line]
                if not words:
                    self.assertEqual(lines, [])
                    continue
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertTrue(lines[0].startswith("glyphset-font: %s: " % source), lines[0])
                self.assertIn(words, lines[0])
                if content[:2] in (b"\x36\x04", b"\x1f\x8b", b"MZ") and len(content) == 4096:
                    self.assertEqual(font, content)

    def test_glyphs_of_several_bits_a_pixel(self):
        """A BDF may give 2, 4 or 8 bits a pixel: a pixel of half the greys
        or more is ink, and each line holds only the bytes its pixels need."""
        def grey_bdf(bits):
            full, half = (1 << bits) - 1, 1 << (bits - 1)
            # full ink, none, half ink, none, none, just under half, none, full: 10100001.
            pixels = [full, 0, half, 0, 0, half - 1 if bits > 1 else 0, 0, full]
            value = sum(p << (bits * (7 - x)) for x, p in enumerate(pixels))
            line = "%0*X\n" % ((8 * bits + 7) // 8 * 2, value)
            return ("STARTFONT 2.1\nFONT -test-grey-medium-r-normal--16-160-75-75-c-80-ISO10646-1\n"
                    "SIZE 16 75 75 %d\nFONTBOUNDINGBOX 8 16 0 -4\nSTARTPROPERTIES 4\nFONT_ASCENT 12\n"
                    "FONT_DESCENT 4\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
                    "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n%s"
                    "ENDCHAR\nENDFONT\n" % (bits if bits > 1 else 1, line * 16)).encode().replace(b" 1\nFONTB", b"\nFONTB")
        for bits in (1, 2, 4, 8):
            with self.subTest(bits=bits):
                done, _, font = self.convert(grey_bdf(bits))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(font[0x41 * 16:0x42 * 16], b"\xa1" * 16)

    def test_a_wide_glyph_is_named_not_missing(self):
        done, source, font = self.convert(bdf([(0x41, 8), (0x42, 10)] + [(c, 8) for c in range(0x43, 0x50)]))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(": 1 code has a glyph wider than 8 pixels: 42h\n", done.stderr)
        self.assertNotIn(" 42h", "".join(l for l in done.stderr.splitlines() if "no glyph" in l))
        self.assertEqual(font[0x42 * 16:0x43 * 16], bytes(16))
        self.assertEqual(font[0x41 * 16:0x42 * 16], b"\xff" * 16)

    def test_stand_in_glyphs(self):
        # CyrKoi-VGA16 draws CP866's double frames with its single ones.
        font = "/usr/share/consolefonts/CyrKoi-VGA16.psf.gz"
        done, _, _ = self.convert(font, "--codepage", "866")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertRegex(done.stderr, r": \d+ codes were drawn by a stand-in glyph \(the font's glyph of another "
                                      r"character\); --verbose names them\n")
        done, _, _ = self.convert(font, "--codepage", "866", "--verbose")
        self.assertIn(" C9h (U+2554)", done.stderr)
        self.assertNotIn(" 80h", done.stderr.split("stand-in")[1])  # A drawn by the glyph of Latin A is no stand-in

    def test_code_page_names(self):
        done, _, by_number = self.convert(UNIFONT_HEX, "--codepage", "866")
        for name in ("cp866", "CP866"):
            with self.subTest(name=name):
                done, _, font = self.convert(UNIFONT_HEX, "--codepage", name)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(font, by_number)
        for wrong in ("abc", "cp", "CP1252", "8 66"):
            with self.subTest(wrong=wrong):
                done = run("convert", UNIFONT_HEX, "OUT.FNT", "--codepage", wrong)
                self.assertEqual(done.returncode, 2)
                self.assertIn("437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866, 869, 1125", done.stderr)

    def test_output_names_glyphset_refuses(self):
        cases = [  # output, the rule's reason, the name it takes
            ("OUT.FNT", None, None),
            ("my new font.FNT", "a space may not stand in a name", "MYNEWFON.FNT"),
            ("verylongname.fnt", "a name with a dot may be at most 12 characters long, dots included",
             "VERYLONG.FNT"),
            ("x.FNT", "a dot may not be a name's first or second character", "FONT.FNT"),
        ]
        for output, reason, nearest in cases:
            with self.subTest(output=output):
                done, _, font = self.convert(UNIFONT_HEX, output=output)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(len(font), 4096)
                if nearest is None:
                    self.assertEqual(done.stderr, "")
                else:
                    self.assertIn("warning: GLYPHSET does not take the name \"%s\" (%s); " % (output, reason),
                                  done.stderr)
                    self.assertTrue(done.stderr.rstrip().endswith("a name it takes: " + nearest), done.stderr)

    def test_an_existing_output_keeps_its_permission_bits(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = write(tmp, "OUT.FNT", b"old")
            os.chmod(out, 0o640)
            before = os.stat(out).st_ino
            done = run("convert", UNIFONT_HEX, out)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(stat.S_IMODE(os.stat(out).st_mode), 0o640)
            self.assertNotEqual(os.stat(out).st_ino, before)  # replaced by a new file, atomically
            self.assertEqual(os.path.getsize(out), 4096)


class Chart(unittest.TestCase):
    def test_default_scale_and_names(self):
        with tempfile.TemporaryDirectory() as tmp:
            png = os.path.join(tmp, "chart.png")
            done = run("chart", UNIFONT_HEX, png)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(png, "rb") as f:
                width, height = struct.unpack(">II", f.read(24)[16:24])
            self.assertEqual((width, height), (153 * 3, 281 * 3))
            for name in ("out.jpg", "out.PNG.gif"):
                with self.subTest(name=name):
                    done = run("chart", UNIFONT_HEX, os.path.join(tmp, name))
                    self.assertEqual(done.returncode, 2)
                    self.assertIn("chart writes a PNG picture", done.stderr)
            self.assertEqual(os.listdir(tmp), ["chart.png"])


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
