#!/usr/bin/env python3
"""glyphset-font convert --for ega and --fill-from on real Debian fonts.

Each expected cell comes from this script's own reading of the sources (the
readers of real_fonts_test.py): --for ega puts every glyph in lines 0-13,
a font's middle (or its baseline where the EGA's own font has it, 11 lines
above) moved as its ink allows; --fill-from takes a code the first font
lacks, or draws too wide, from the next font, and leaves a stand-in glyph
alone.
"""
import os
import struct
import tempfile
import unittest

import real_fonts_test
import tool_test_main
from real_fonts_test import CONSOLE, MISC, UNIFONT_HEX, bdf_cell, bdf_font, cell, convert, glyph_at, hex_glyph, \
    psf_font

UNI2_VGA14 = os.path.join(CONSOLE, "Uni2-VGA14.psf.gz")  # (Lat2-VGA14's table does not match its glyphs)
LAT2_VGA16 = os.path.join(CONSOLE, "Lat2-VGA16.psf.gz")
UNI2_VGA16 = os.path.join(CONSOLE, "Uni2-VGA16.psf.gz")
FULLGREEK_VGA16 = os.path.join(CONSOLE, "FullGreek-VGA16.psf.gz")


def psf1_with_table(glyphs, chars):
    """A PSF1 of 256 16-line glyphs, glyph g showing chars[g] (or nothing)."""
    table = b"".join((struct.pack("<H", chars[g]) if g < len(chars) else b"") + b"\xff\xff" for g in range(256))
    data = b"".join(glyphs[g] if g < len(glyphs) else bytes(16) for g in range(256))
    return b"\x36\x04\x02\x10" + data + table


def glyph_of(path, ch):
    _, _, glyphs, table = psf_font(path)
    return glyphs[table[ch]]


class CutAndFill(unittest.TestCase):
    def run_case(self, source, options, status, expected, stderr):
        done, font = convert(source, *options)
        self.assertEqual(done.returncode, status, done.stderr)
        if stderr == []:
            self.assertEqual(done.stderr, "")
        for words in stderr or []:
            self.assertIn(words, done.stderr)
        if status != 0:
            self.assertIsNone(font)
            return
        for code, want in expected.items():
            with self.subTest(code="%02Xh" % code):
                self.assertEqual(glyph_at(font, code).hex(), want.hex())
        if "--for" in options and options[options.index("--for") + 1] == "ega":
            self.assertFalse(any(font[c * 16 + line] for c in range(256) for line in (14, 15)), "ink in lines 14-15")

    def test_for_ega(self):
        vga14 = {ch: glyph_of(UNI2_VGA14, ch) for ch in (0x0104, 0x2554, 0x2502, 0x41, 0x67)}
        self.assertTrue(vga14[0x2502][0] and vga14[0x2502][13])  # the vertical line is inked over all 14 lines
        props, chars = bdf_font(os.path.join(MISC, "8x13.pcf.gz"))
        _, _, glyphs8, table8 = psf_font(os.path.join(CONSOLE, "Uni1-VGA8.psf.gz"))
        with tempfile.TemporaryDirectory() as tmp:
            def sixteen(name, top):
                """Uni2-VGA14's glyphs for A, g and the vertical line in 16 lines, from line `top`."""
                path = os.path.join(tmp, name)
                rows = [bytes(top) + vga14[ch] + bytes(2 - top) for ch in (0x41, 0x67, 0x2502)]
                with open(path, "wb") as f:
                    f.write(psf1_with_table(rows, [0x41, 0x67, 0x2502]))
                return path

            def inked(name, lines):
                path = os.path.join(tmp, name)
                with open(path, "wb") as f:
                    f.write(psf1_with_table([bytes(16 - lines) + b"\x18" * lines], [0x41]))
                return path

            cases = [
                # name, source, options, status, {code: cell}, words on stderr ([]: none; None: not checked)
                ("a 14-line font fills lines 0-13", UNI2_VGA14, ["--codepage", "852"], 0,
                 {0xA4: cell(vga14[0x0104], 0), 0xC9: cell(vga14[0x2554], 0), 0x67: cell(vga14[0x67], 0)}, None),
                ("a 16-line font whose ink fits 14 lines, at lines 1-14", sixteen("one.psf", 1), [], 0,
                 {0x41: cell(vga14[0x41], 0), 0x67: cell(vga14[0x67], 0), 0xB3: cell(vga14[0x2502], 0)}, None),
                ("the same at lines 2-15", sixteen("two.psf", 2), [], 0,
                 {0x41: cell(vga14[0x41], 0), 0xB3: cell(vga14[0x2502], 0)}, None),
                # already in lines 0-13: it stays, so that a font cut for an EGA is cut the same again
                ("the same at lines 0-13", sixteen("zero.psf", 0), [], 0, {0x67: cell(vga14[0x67], 0)}, None),
                ("a 16-line font with box drawing", UNI2_VGA16, [], 1, {},
                 ["glyphs are inked over 16 lines, more than the 14 that an EGA shows"]),
                ("ink over 15 lines", inked("fifteen.psf", 15), [], 1, {}, ["inked over 15 lines"]),
                ("ink over 14 lines", inked("fourteen.psf", 14), [], 0, {0x41: cell(b"\x18" * 14, 0)}, None),
                # 8x13: a baseline 11 lines down, as the EGA's own font has it.
                ("a BDF's baseline on the EGA's", os.path.join(MISC, "8x13.pcf.gz"), [], 0,
                 {0x41: bdf_cell(props, chars[0x41], 0), 0xC9: bdf_cell(props, chars[0x2554], 0)}, None),
                ("an 8-line font in the middle of 14", os.path.join(CONSOLE, "Uni1-VGA8.psf.gz"), [], 0,
                 {0x41: cell(glyphs8[table8[0x41]], 3)}, None),
                ("and at the top", os.path.join(CONSOLE, "Uni1-VGA8.psf.gz"), ["--place", "top"], 0,
                 {0x41: cell(glyphs8[table8[0x41]], 0)}, None),
            ]
            for name, source, options, status, expected, stderr in cases:
                with self.subTest(name):
                    self.run_case(source, options + ["--for", "ega"], status, expected, stderr)

    def test_fill_from(self):
        lat2 = lambda ch: glyph_of(LAT2_VGA16, ch)  # noqa: E731
        greek = lambda ch: glyph_of(FULLGREEK_VGA16, ch)  # noqa: E731
        _, _, uni2_14, table14 = psf_font(UNI2_VGA14)
        with tempfile.TemporaryDirectory() as tmp:
            tall = os.path.join(tmp, "tall.hex")  # ► inked over 16 lines, ◄ over 12, lines 3-14
            with open(tall, "w") as f:
                f.write("25BA:" + "FF" * 16 + "\n25C4:" + "00" * 3 + "3C" * 12 + "00" + "\n")
            cases = [
                # name, source, options, {code: cell}, words on stderr ([]: none; None: not checked)
                ("a code the first font lacks comes from the next; one it has stays",
                 LAT2_VGA16, ["--fill-from", FULLGREEK_VGA16], {0x01: greek(0x263A), 0x41: lat2(0x41)}, None),
                # Lat2-VGA16 draws the double corner with the single one's glyph: a stand-in, kept.
                ("a stand-in glyph is not filled", LAT2_VGA16, ["--fill-from", FULLGREEK_VGA16],
                 {0xC9: lat2(0x250C)}, None),
                ("fonts in order: the first that has the code gives it", LAT2_VGA16,
                 ["--fill-from", UNI2_VGA16, "--fill-from", FULLGREEK_VGA16, "--fill-from", UNIFONT_HEX],
                 {0x01: greek(0x263A), 0x10: hex_glyph(0x25BA), 0x9E: glyph_of(UNI2_VGA16, 0x20A7)},
                 ["drawn by a stand-in glyph"]),
                # Unifont draws U+00AD 16 pixels wide.
                ("a glyph too wide for the cell is filled", UNIFONT_HEX,
                 ["--codepage", "850", "--fill-from", UNI2_VGA16], {0xF0: glyph_of(UNI2_VGA16, 0xAD)}, []),
                ("for an EGA, a filled glyph that fits stays where its font has it", UNI2_VGA14,
                 ["--for", "ega", "--fill-from", UNIFONT_HEX],
                 {0x10: hex_glyph(0x25BA), 0x41: cell(uni2_14[table14[0x41]], 0)}, None),
                ("for an EGA, a filled glyph moves up as its ink needs; one inked over 16 lines is not taken",
                 UNI2_VGA14, ["--for", "ega", "--fill-from", tall],
                 {0x10: bytes(16), 0x11: cell(b"\x3C" * 12, 2)}, ["no glyph: 10h 9Eh"]),
            ]
            for name, source, options, expected, stderr in cases:
                with self.subTest(name):
                    self.run_case(source, options, 0, expected, stderr)

    def test_a_fill_font_that_cannot_be_read_is_named(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = os.path.join(tmp, "bad.psf")
            with open(bad, "wb") as f:
                f.write(b"\x36\x04\x00")
            for fill in (bad, os.path.join(tmp, "none.psf")):
                with self.subTest(fill=os.path.basename(fill)):
                    done, font = convert(UNI2_VGA16, "--fill-from", fill)
                    self.assertEqual(done.returncode, 1)
                    self.assertIn(fill, done.stderr)
                    self.assertIsNone(font)

    def test_bad_cut(self):
        done, _ = convert(UNI2_VGA16, "--for", "cga")
        self.assertEqual(done.returncode, 2)
        self.assertIn("--for takes vga or ega", done.stderr)


if __name__ == "__main__":
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
