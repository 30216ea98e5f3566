#!/usr/bin/env python3
"""glyphset-font on OpenType bitmap fonts: Debian's Terminus (fonts-terminus-otb).

Each strike is checked against the same Terminus from xfonts-terminus, read
by pcf2bdf's text; fonts with fewer strikes are made here from the Debian
file by fontTools, which drops strikes from its EBLC and EBDT tables.
"""
import os
import tempfile
import unittest

import tool_test_main
import real_fonts_test
from real_fonts_test import PC_SYMBOLS, bdf_cell, bdf_font, char_of, convert

OTB = "/usr/share/fonts/opentype/terminus/terminus-%s.otb"
PCF = "/usr/share/fonts/X11/misc/ter-u%d%s_unicode.pcf.gz"
OUTLINE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def character(code, code_page):
    if code == 0x7F:
        return 0x2302
    if 0 < code < 0x20:
        return ord(PC_SYMBOLS[code - 1])
    return code if code < 0x80 else char_of(code, code_page)


def without_strikes(source, heights, path):
    """A copy of the font without the strikes of those heights (in pixels a em), by fontTools."""
    from fontTools.ttLib import TTFont
    font = TTFont(source)
    eblc, ebdt = font["EBLC"], font["EBDT"]
    keep = [i for i, s in enumerate(eblc.strikes) if s.bitmapSizeTable.ppemY not in heights]
    eblc.strikes = [eblc.strikes[i] for i in keep]
    ebdt.strikeData = [ebdt.strikeData[i] for i in keep]
    font.save(path)
    return path


class OpenType(unittest.TestCase):
    def test_the_8x16_strike_in_three_code_pages(self):
        for weight, letter in (("normal", "n"), ("bold", "b")):
            props, chars = bdf_font(PCF % (16, letter))
            self.assertEqual(props["FONT_ASCENT"] + props["FONT_DESCENT"], 16)
            for cp in (437, 850, 866):
                with self.subTest(font=weight, code_page=cp):
                    done, font = convert(OTB % weight, "--codepage", str(cp))
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertNotIn("note", done.stderr)
                    for code in range(1, 256):
                        ch = character(code, cp)
                        expected = bdf_cell(props, chars[ch], 0) if ch in chars else bytes(16)
                        self.assertEqual(font[code * 16:code * 16 + 16].hex(), expected.hex(), "%02Xh" % code)

    def test_an_ega_takes_the_8x14_strike(self):
        done, font = convert(OTB % "normal", "--for", "ega")
        self.assertEqual(done.returncode, 0, done.stderr)
        _, from_pcf = convert(PCF % (14, "n"), "--for", "ega")
        self.assertEqual(font, from_pcf)
        props, chars = bdf_font(PCF % (14, "n"))
        # The glyph of A is the 14-line font's own, whole, in lines 0-13.
        a = font[0x41 * 16:0x42 * 16]
        self.assertEqual(a[14:], bytes(2))
        self.assertIn(bdf_cell(props, chars[0x41], 0)[:14].strip(b"\0"), a)

    def test_without_the_cell_s_strike_the_nearest_that_fits(self):
        with tempfile.TemporaryDirectory() as tmp:
            no16 = without_strikes(OTB % "normal", {16}, os.path.join(tmp, "no16.otb"))
            done, font = convert(no16)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("note: the font has no 8x16 strike: took its 8x14 one, the nearest that fits (it has "
                          "6x12, 8x14, 10x18", done.stderr)
            # Placed as the 14-line PCF of the same face is.
            _, from_pcf = convert(PCF % (14, "n"))
            self.assertEqual(font, from_pcf)
            no14 = without_strikes(OTB % "normal", {14}, os.path.join(tmp, "no14.otb"))
            done, _ = convert(no14, "--for", "ega")
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("note: the font has no 8x14 strike: took its 6x12 one", done.stderr)

    def test_fonts_that_have_nothing_to_take_are_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            large = without_strikes(OTB % "bold", {12, 14, 16}, os.path.join(tmp, "large.otb"))
            cases = [
                (OUTLINE, "an outline font: it has no bitmaps"),
                (large, "none of its bitmap strikes (10x18, 10x20, 11x22, 12x24, 14x28, 16x32) fits the 8x16 cell"),
            ]
            for path, words in cases:
                with self.subTest(font=os.path.basename(path)):
                    done, font = convert(path)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(words, done.stderr)
                    self.assertIsNone(font)


if __name__ == "__main__":
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
