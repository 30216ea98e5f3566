#!/usr/bin/env python3
"""glyphset-font on fonts whose cell is wider than 8 pixels.

A glyph wider than 8 whose columns past the 8th are blank converts; one
inked past them is left blank and named, and a font of such glyphs is
refused with their true size, measured by their ink. The fonts are
Cronyx's 9x16 proof fonts (xfonts-cronyx-*-misc), read here by pcf2bdf, and
BDF files written here.
"""
import os
import subprocess
import tempfile
import unittest

import tool_test_main
import real_fonts_test
from real_fonts_test import bdf_cell, char_of, convert

MISC = "/usr/share/fonts/X11/misc"


def bdf_rows(pcf_path):
    """{encoding: (BBX, [row as an int of the BDF's whole hex line])} from pcf2bdf's text."""
    text = subprocess.run(["pcf2bdf", pcf_path], capture_output=True, check=True, text=True).stdout
    glyphs, code, bbx, lines = {}, None, None, iter(text.splitlines())
    for line in lines:
        if line.startswith("ENCODING"):
            code = int(line.split()[1])
        elif line.startswith("BBX"):
            bbx = tuple(int(w) for w in line.split()[1:])
        elif line == "BITMAP":
            rows = []
            for row in lines:
                if row == "ENDCHAR":
                    break
                rows.append(int(row, 16))
            glyphs[code] = (bbx, rows)
    return glyphs


def bdf(glyphs, width, spacing="C"):
    """A BDF of 16 lines without AVERAGE_WIDTH, as a person writes one: glyphs is [(code, row)], every
    line of a glyph the same row, `width` bits wide."""
    digits = (width + 7) // 8 * 2
    chars = "".join("STARTCHAR c%d\nENCODING %d\nSWIDTH 500 0\nDWIDTH %d 0\nBBX %d 16 0 -4\nBITMAP\n%s"
                    "ENDCHAR\n" % (code, code, width, width, ("%0*X\n" % (digits, row)) * 16)
                    for code, row in glyphs)
    return ("STARTFONT 2.1\nFONT -test-hand-medium-r-normal--16-160-75-75-%s-%d-ISO10646-1\nSIZE 16 75 75\n"
            "FONTBOUNDINGBOX %d 16 0 -4\nSTARTPROPERTIES 5\nFONT_ASCENT 12\nFONT_DESCENT 4\nSPACING \"%s\"\n"
            "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS %d\n%sENDFONT\n"
            % (spacing, width * 10, width, spacing, len(glyphs), chars)).encode()


class WideCells(unittest.TestCase):
    def test_cronyx_9x16_whose_ninth_column_is_blank(self):
        for name, codec, cp in (("proof9x16_r", "koi8_r", 866), ("proof9x16_w", "cp1251", 866)):
            path = os.path.join(MISC, name + ".pcf.gz")
            glyphs = bdf_rows(path)
            self.assertGreater(len(glyphs), 200)
            # The claim the font is taken on: every glyph is 9 wide, its ninth column blank.
            for code, (bbx, rows) in glyphs.items():
                self.assertEqual(bbx[0], 9, code)
                self.assertFalse(any(row & 0x80 for row in rows), "%s %02Xh inks column 9" % (name, code))
            with self.subTest(font=name):
                done, font = convert(path, "--codepage", str(cp))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertNotIn("wider", done.stderr)
                props = {"FONT_ASCENT": 12}
                for code in [*range(0x20, 0x7F), *range(0x80, 0x100)]:  # 7Fh is the PC's ⌂
                    ch = code if code < 0x80 else char_of(code, cp)
                    try:
                        byte = chr(ch).encode(codec)[0]
                    except UnicodeEncodeError:
                        continue
                    if byte not in glyphs or ch == 0xA0:
                        continue
                    bbx, rows = glyphs[byte]
                    expected = bdf_cell(props, (8, bbx[1], bbx[2], bbx[3], [r >> 8 for r in rows]), 0)
                    self.assertEqual(font[code * 16:code * 16 + 16].hex(), expected.hex(), "%02Xh" % code)

    def test_hand_made_wide_bdf(self):
        letters = range(0x41, 0x5B)
        cases = [
            # name, content, exit status, words on stderr, row of A in the result
            ("9 wide, ninth column blank", bdf([(c, 0xFF00) for c in letters], 9), 0, None, 0xFF),
            ("10 wide, 9th and 10th blank", bdf([(c, 0x7E00) for c in letters], 10), 0, None, 0x7E),
            ("9 wide, all inked", bdf([(c, 0xFF80) for c in letters], 9), 1,
             "glyphs are 9x16 pixels, larger than the 8x16 cell", None),
            ("10 wide, all inked", bdf([(c, 0xFFC0) for c in letters], 10), 1,
             "glyphs are 10x16 pixels, larger than the 8x16 cell", None),
            # Codes whose glyphs ink past column 8 are left blank and named; most of them, and the font
            # is refused with their true size.
            ("10 wide, B and Z inked in column 10", bdf([(c, 0xFF40 if c in (0x42, 0x5A) else 0xFF00)
                                                         for c in letters], 10), 0,
             "2 codes have glyphs wider than 8 pixels: 42h 5Ah", 0xFF),
            ("10 wide, all but A inked in column 9", bdf([(c, 0xFF00 if c == 0x41 else 0xFF80)
                                                          for c in letters], 10), 1,
             "25 of the 26 glyphs the code page needs are wider than the 8 pixels of the cell (up to 9)", None),
            # A proportional font keeps its fitting glyphs and names the wide one, as before.
            ("proportional, one wide", bdf([(c, 0xFFC0 if c == 0x57 else 0xFF00) for c in letters], 10, "P"), 0,
             "1 code has a glyph wider than 8 pixels: 57h", 0xFF),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for name, content, status, words, row in cases:
                with self.subTest(case=name):
                    path = os.path.join(tmp, "hand.bdf")
                    with open(path, "wb") as f:
                        f.write(content)
                    done, font = convert(path)
                    self.assertEqual(done.returncode, status, done.stderr)
                    self.assertNotIn("11x16", done.stderr)
                    if words:
                        self.assertIn(words, done.stderr)
                    if row is not None:
                        self.assertEqual(font[0x41 * 16 + 8], row)


if __name__ == "__main__":
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
