#!/usr/bin/env python3
"""glyphset-font's messages say what is so: what --codepage does to a font
that names no characters, which files it does not read and why.

A table of cases: each is a command line on a file made here (by Debian's
hexdraw, or written byte by byte from the formats' published layouts), the
exit status, and the words stderr must and must not hold.
"""
import os
import struct
import subprocess
import tempfile
import unittest

import tool_test_main

TOOL = ""
UNIFONT_HEX = "/usr/share/unifont/unifont.hex"
VGAFIX = "/usr/share/wine/fonts/vgafix.fon"
KEPT = "the font names no characters, so it keeps its order (glyph i at code i)"


def hexdraw_file():
    """Two glyphs of Unifont as Debian's hexdraw (unifont-bin) draws them."""
    with open(UNIFONT_HEX) as f:
        lines = [line for line in f if line.startswith(("0041:", "0042:"))]
    return subprocess.run(["hexdraw"], input="".join(lines).encode(), capture_output=True, check=True).stdout


def bdf_of_metrics_set(metrics_set):
    glyph = "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n%sENDCHAR\n" % ("FF\n" * 16)
    return ("STARTFONT 2.2\nFONT -test-v-medium-r-normal--16-160-75-75-c-80-ISO10646-1\nSIZE 16 75 75\n"
            "METRICSSET %d\nFONTBOUNDINGBOX 8 16 0 -4\nSTARTPROPERTIES 2\nFONT_ASCENT 12\nFONT_DESCENT 4\n"
            "ENDPROPERTIES\nCHARS 1\n%sENDFONT\n" % (metrics_set, glyph)).encode()


def vector_fon():
    """An NE file whose one font resource is an FNT of type 1, a vector font."""
    fnt = struct.pack("<HI60sH", 0x200, 118, b"(c) nobody", 1).ljust(118, b"\0")
    ne_at, table_at, shift = 0x40, 0x40, 4
    font_at = 0x100
    mz = b"MZ".ljust(0x3C, b"\0") + struct.pack("<I", ne_at)
    ne = b"NE".ljust(0x24, b"\0") + struct.pack("<HH", table_at, table_at + 30) + bytes(table_at - 0x28)
    resources = struct.pack("<H", shift) + struct.pack("<HHI", 0x8008, 1, 0) + \
        struct.pack("<HHHHHH", font_at >> shift, len(fnt) + 15 >> shift, 0x30, 0x8001, 0, 0) + struct.pack("<H", 0)
    data = (mz + ne + resources).ljust(font_at, b"\0") + fnt
    return data


CASES = [
    # name, arguments (FNT stands for a raw font, FILE for the case's own file), content, status, words, not
    ("export without --codepage", ["export", "FNT", "OUT.psf"], None, 0,
     KEPT + "; the PSF2's Unicode table names them as code page 437's, the default: --codepage CP names",
     "whatever --codepage says"),
    ("export --codepage", ["export", "FNT", "OUT.psf", "--codepage", "850"], None, 0,
     KEPT + "; the PSF2's Unicode table names them as code page 850's", "whatever --codepage says"),
    # Each export names what in the file it writes tells the characters.
    ("export to a BDF", ["export", "FNT", "OUT.bdf", "--codepage", "850"], None, 0,
     KEPT + "; the BDF's ENCODING lines name them as code page 850's", "PSF2"),
    ("export to a hex file", ["export", "FNT", "OUT.hex", "--codepage", "850"], None, 0,
     KEPT + "; the hex file's character codes name them as code page 850's", "PSF2"),
    ("export to a CPI", ["export", "FILE", "OUT.cpi"], (bytes(range(1, 15)) + bytes(2)) * 256, 0,
     KEPT + "; the CPI's code page entry holds them as code page 437's, the default: --codepage CP names", "PSF2"),
    ("convert --codepage", ["convert", "FNT", "OUT.FNT", "--codepage", "850"], None, 0,
     KEPT + " whatever --codepage says", None),
    ("chart --codepage", ["chart", "FNT", "out.png", "--codepage", "850"], None, 0,
     KEPT + " whatever --codepage says", None),
    ("chart --codepage with --fill-from", ["chart", "FNT", "out.png", "--codepage", "850", "--fill-from", UNIFONT_HEX],
     None, 0, KEPT + ": --codepage lays out only the --fill-from fonts in code page 850", "whatever"),
    ("convert without --codepage", ["convert", "FNT", "OUT.FNT"], None, 0, None, "keeps its order"),
    ("a FIFO", ["convert", "FIFO", "OUT.FNT"], None, 1, "FIFO: is not a regular file (a FIFO or a device)", None),
    ("a device", ["convert", "/dev/zero", "OUT.FNT"], None, 1, "/dev/zero: is not a regular file", None),
    ("a hexdraw file", ["convert", "FILE", "OUT.FNT"], hexdraw_file(), 1,
     "a hexdraw file (Unifont's glyphs drawn with - and #), not hex: hexdraw, of Debian's unifont-bin, turns it "
     "back into hex", "digits"),
    ("a BDF of METRICSSET 2", ["convert", "FILE", "OUT.FNT"], bdf_of_metrics_set(2), 1,
     "a BDF font of vertical metrics (METRICSSET 2)", "damaged"),
    ("a BDF of METRICSSET 1", ["convert", "FILE", "OUT.FNT"], bdf_of_metrics_set(1), 1,
     "a BDF font of vertical metrics (METRICSSET 1)", "damaged"),
    ("a BDF of METRICSSET 0", ["convert", "FILE", "OUT.FNT"], bdf_of_metrics_set(0), 1,
     "a BDF font with a METRICSSET line, which FreeType does not take: METRICSSET 0 is the default", "damaged"),
    ("without that line it is read", ["convert", "FILE", "OUT.FNT"],
     bdf_of_metrics_set(0).replace(b"METRICSSET 0\n", b""), 0, None, None),
    ("a vector FON", ["convert", "FILE", "OUT.FNT"], vector_fon(), 1,
     "a Windows vector font (its glyphs are strokes, not bitmaps)", "damaged"),
    ("a damaged BDF is still damaged", ["convert", "FILE", "OUT.FNT"], b"STARTFONT 2.1\nnonsense\n", 1,
     "not a font FreeType can read (damaged", None),
]


class Messages(unittest.TestCase):
    def test_messages(self):
        with tempfile.TemporaryDirectory() as tmp:
            fnt = os.path.join(tmp, "RAW.FNT")
            with open(fnt, "wb") as f:
                f.write(bytes(range(256)) * 16)
            fifo = os.path.join(tmp, "FIFO")
            os.mkfifo(fifo)
            for name, args, content, status, words, absent in CASES:
                with self.subTest(case=name):
                    path = os.path.join(tmp, "case")
                    if content is not None:
                        with open(path, "wb") as f:
                            f.write(content)
                    given = {"FNT": fnt, "FILE": path, "FIFO": fifo}
                    given.update({out: os.path.join(tmp, out) for out in ("OUT.FNT", "OUT.psf", "OUT.bdf", "OUT.hex", "OUT.cpi", "out.png")})
                    argv = [given.get(a, a) for a in args]
                    done = subprocess.run([TOOL, *argv], capture_output=True, text=True, timeout=30)
                    self.assertEqual(done.returncode, status, done.stderr)
                    if words:
                        self.assertIn(words, done.stderr)
                    if absent:
                        self.assertNotIn(absent, done.stderr)


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
