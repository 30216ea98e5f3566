#!/usr/bin/env python3
"""Every bundled font against its sources, read by this test's own route.

For each font of fonts/bundled_fonts.py, each code's glyph is found here:
its character by Python's codecs (and the PC's symbols for 01h-1Fh and
7Fh), then the first source of the recipe that draws it, read by the tool
tests' own PSF and hex readers, placed in the cell as a VGA or an EGA
wants it. The whole 4,096 bytes must be what the build made, and no code
that the code page defines may be blank when any source draws it.
"""
import argparse
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "glyphset_font", "tests"))
import bundled_fonts  # noqa: E402
from real_fonts_test import hex_glyphs, psf_font  # noqa: E402

FONTS = ""
EGA_LINES = 14

# What the adapter shows for the control codes 01h-1Fh, and for 7Fh.
CONTROL_SYMBOLS = [0, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
                   0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6,
                   0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2,
                   0x25BC]


def characters(code_page):
    """The character of each code; 0 for one without (00h, and the codes
    that CP857 leaves undefined)."""
    table = []
    for code in range(256):
        if code < 0x20:
            table.append(CONTROL_SYMBOLS[code])
        elif code == 0x7F:
            table.append(0x2302)
        else:
            try:
                table.append(ord(bytes([code]).decode("cp%d" % code_page)))
            except UnicodeDecodeError:
                table.append(0)
    return table


class Source:
    """One source font: the 16-line cell of each character it draws, as a
    VGA font puts it, and its glyph height."""

    def __init__(self, source):
        if source == "unifont.hex":
            self.height = 16
            self.cells = {ch: rows for ch, rows in hex_glyphs().items() if rows is not None}
        else:
            height, width, glyphs, table = psf_font(bundled_fonts.source_path(source))
            assert width == 8, source
            assert not any(0xF000 <= ch <= 0xF0FF for ch in table), source  # no direct-to-font entries
            self.height = height
            top = (16 - height) // 2  # a PSF gives no baseline: its glyphs go in the middle
            self.cells = {ch: bytes(top) + glyphs[g] + bytes(16 - top - height) for ch, g in table.items()}

    def ega_wanted_shift(self):
        """Lines a glyph moves from its VGA place to the middle of 14 lines
        (a taller one to the top, then up as its ink needs)."""
        return max(0, (EGA_LINES - self.height) // 2) - (16 - self.height) // 2


def ink(cells):
    lines = [i % 16 for cell in cells for i, row in enumerate(cell) if row]
    return (min(lines), max(lines)) if lines else None


def shifted(cell, shift):
    out = bytearray(16)
    for line, row in enumerate(cell):
        if 0 <= line + shift < 16:
            out[line + shift] = row
    return bytes(out)


def fitted(span, wanted):
    return max(-span[0], min(wanted, EGA_LINES - 1 - span[1])) if span else 0


# The codes each font takes from another face, as docs/FONTS.md and
# GLYPHSET.TXT tell (their licences follow from it): what a face lacks.
TERMINUS_IN_VGA_EGA = {"VGA437E": [0x9E, 0xA9, 0xEC, 0xEF, 0xF0], "VGA860E": [0x9E, 0xEC, 0xEF, 0xF0],
                       "VGA861E": [0x9E, 0xA9, 0xEC, 0xEF, 0xF0], "VGA863E": [0xA9, 0xEC, 0xEF, 0xF0],
                       "VGA865E": [0x9E, 0xA9, 0xEC, 0xEF, 0xF0], "VGA862E": [0x9E, 0xA9, 0xEC, 0xEF, 0xF0],
                       "VGA869E": [0xEF, 0xF7]}


def codes_from_other_faces(name):
    face = bundled_fonts.face_of(name)
    if face == "UNI":
        return {"VGA": [0xF0]} if bundled_fonts.code_page_of(name) in (775, 850, 852, 855, 857, 858, 869) else {}
    taken = {"UNI": [0x10, 0x11]}
    if name in TERMINUS_IN_VGA_EGA:
        taken["TER"] = TERMINUS_IN_VGA_EGA[name]
    return taken


def expected_font(name, sources, faces=None):
    """The font that the recipe makes, and the codes no source draws. The
    face that gives each code taken from another face goes into `faces`."""
    chars = characters(bundled_fonts.code_page_of(name))
    ega = bundled_fonts.cut_of(name) == "ega"
    recipe = [sources[s] for s in bundled_fonts.RECIPES[name]]
    first = recipe[0]
    first_shift = 0
    if ega:  # the whole first font moves by one shift, as its ink allows
        span = ink(first.cells[ch] for ch in chars if ch in first.cells and ch != 0x20)
        assert span[1] - span[0] < EGA_LINES, name
        first_shift = fitted(span, first.ega_wanted_shift())
    font, blank = bytearray(), []
    for code, ch in enumerate(chars):
        cell = None
        if ch not in (0, 0x20):
            for k, source in enumerate(recipe):
                if ch not in source.cells:
                    continue
                found = source.cells[ch]
                if not ega:
                    cell = found
                elif k == 0:
                    cell = shifted(found, first_shift)
                else:  # a glyph taken from a later font fits on its own, or is not taken
                    span = ink([found])
                    if span and span[1] - span[0] >= EGA_LINES:
                        continue
                    cell = shifted(found, fitted(span, source.ega_wanted_shift()))
                face = bundled_fonts.face_of_source(bundled_fonts.RECIPES[name][k])
                if faces is not None and face != bundled_fonts.face_of(name):
                    faces.setdefault(face, []).append(code)
                break
            if cell is None:
                blank.append(code)
        font += cell or bytes(16)
    return bytes(font), blank


class BundledFonts(unittest.TestCase):
    def test_every_font_is_its_recipe(self):
        sources = {s: Source(s) for recipe in bundled_fonts.RECIPES.values() for s in recipe}
        for name in bundled_fonts.RECIPES:
            with self.subTest(font=name):
                with open(os.path.join(FONTS, name + ".FNT"), "rb") as f:
                    built = f.read()
                faces = {}
                expected, blank = expected_font(name, sources, faces)
                self.assertEqual(blank, [], "codes that no source draws")
                self.assertEqual(faces, codes_from_other_faces(name), "codes taken from other faces")
                for code in range(256):
                    self.assertEqual(built[code * 16:code * 16 + 16].hex(), expected[code * 16:code * 16 + 16].hex(),
                                     "%s code %02Xh" % (name, code))
                if bundled_fonts.cut_of(name) == "ega":
                    self.assertFalse(any(built[code * 16 + line] for code in range(256) for line in (14, 15)),
                                     "ink in lines 14-15")

    def test_names_faces_and_cuts(self):
        # Every face in every code page; EGA cuts for VGA and Terminus only.
        expected = {"%s%d%s" % (face, cp, cut) for cp in bundled_fonts.CODE_PAGES for face in ("VGA", "TER", "UNI")
                    for cut in ("", "E") if not (face == "UNI" and cut)}
        self.assertEqual(set(bundled_fonts.RECIPES), expected)
        self.assertEqual(next(iter(bundled_fonts.RECIPES)), "VGA437")  # the page's and ./try's default
        for name, recipe in bundled_fonts.RECIPES.items():
            with self.subTest(font=name):
                self.assertLessEqual(len(name), 8)
                self.assertEqual(bundled_fonts.face_of_source(recipe[0]), bundled_fonts.face_of(name))
                wanted = "14" if bundled_fonts.cut_of(name) == "ega" else "16"
                for source in recipe:
                    if source != "unifont.hex":
                        self.assertTrue(source.endswith(wanted), "%s is not of the font's cut" % source)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--fonts", required=True, help="the folder of the built fonts")
    args, rest = parser.parse_known_args()
    FONTS = args.fonts
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False).result
    if result.wasSuccessful():
        print("SUMMARY: bundled fonts: %d, each as its recipe makes it from its sources, no code blank"
              % len(bundled_fonts.RECIPES))
    sys.exit(0 if result.wasSuccessful() else 1)
