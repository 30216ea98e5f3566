#!/usr/bin/env python3
"""glyphset-font export to .otb, .ttf and .woff2, for every bundled font,
read by other programs than FreeType's drawing (opentype_export_test.cpp
has that): OTS (`ots-sanitize`, the check browsers make) passes each file,
fontconfig (`fc-query`) and fontTools read each one, and fontTools finds
the cmap mapping each code's character, by glibc's iconv and IBM's chart of
the PC's symbols, to that code's glyph.
"""
import argparse
import os
import re
import subprocess
import tempfile
import unittest

from fontTools.ttLib import TTFont

import tool_test_main
from tool_batch import Batch
from code_page_tables_test import iconv_table
from real_fonts_test import PC_SYMBOLS

TOOL = ""
BATCH = ""
FONTS = ""
EXTENSIONS = [".otb", ".ttf", ".woff2"]


def code_page_of(name):
    return int(re.search(r"\d+", name).group())


def expected_cmap(cp):
    """{character: code} as the fonts must map them: each character the code page shows, at its first code;
    every other code (00h, one the code page leaves undefined, a second code of one character) at
    U+F000 + code, where the Linux console finds a glyph by its place."""
    table = iconv_table(cp)
    table.update({code: ord(ch) for code, ch in enumerate(PC_SYMBOLS, 1)})
    table.update({code: code for code in range(0x20, 0x7F)})
    table[0x7F] = 0x2302
    cmap = {}
    for code in range(256):
        ch = table.get(code)
        if ch is None or ch in cmap:
            ch = 0xF000 + code
        cmap[ch] = code
    return cmap


def export_arguments(font, out):
    return ["export", font, out, "--codepage", str(code_page_of(os.path.basename(font)))]


def export(font, out):
    return subprocess.run([TOOL, *export_arguments(font, out)], capture_output=True, text=True)


class Readers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.fonts = sorted(f for f in os.listdir(FONTS) if f.endswith(".FNT"))
        cls.files = {}
        # The 240 exports in one tool_batch process; the tests below start
        # the tool as a user does.
        batch = Batch(BATCH)
        for name in cls.fonts:
            for extension in EXTENSIONS:
                out = os.path.join(cls.tmp.name, name[:-4] + extension)
                status, stderr = batch.run(export_arguments(os.path.join(FONTS, name), out))
                assert status == 0, (name, extension, stderr)
                cls.files[name, extension] = out
        assert batch.close() == 0, "tool_batch's leak check failed: its report is above"

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_eighty_fonts(self):
        self.assertEqual(len(self.fonts), 80)

    def test_ots_passes_each_file(self):
        for (name, extension), path in self.files.items():
            with self.subTest(font=name, format=extension):
                done = subprocess.run(["ots-sanitize", path, os.path.join(self.tmp.name, "SANE")],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_fontconfig_reads_each_file(self):
        for (name, extension), path in self.files.items():
            with self.subTest(font=name, format=extension):
                done = subprocess.run(["fc-query", "--format",
                                       "%{family}|%{style}|%{spacing}|%{outline}|%{pixelsize}|%{charset}\n", path],
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)
                family, style, spacing, outline, pixelsize, charset = done.stdout.strip().split("|")
                self.assertEqual(family, name.split(".")[0])  # the bundled font's file name, as its recipe names it
                self.assertEqual(style, "Regular")
                self.assertEqual(spacing, "100")  # monospaced
                self.assertEqual(outline, "False" if extension == ".otb" else "True")
                # The strikes of an OTB: 16 pixels, and 14 where the font has an EGA cut; a TTF scales.
                self.assertIn(pixelsize, ["16", "16,14"] if extension == ".otb" else [""])
                self.assertIn("20-7e", charset)  # ASCII, in fontconfig's ranges of hex codes

    def test_fonttools_finds_the_code_page_in_the_cmap(self):
        for (name, extension), path in self.files.items():
            with self.subTest(font=name, format=extension):
                font = TTFont(path)
                order = font.getGlyphOrder()
                self.assertEqual(len(order), 257)
                self.assertEqual(order[0], ".notdef")
                cmap = {ch: order.index(glyph) - 1 for ch, glyph in font.getBestCmap().items()}
                self.assertEqual(cmap, expected_cmap(code_page_of(name)))
                # Each glyph is named after the character that reaches it.
                for ch, code in cmap.items():
                    self.assertEqual(order[code + 1], "uni%04X" % ch)
                self.assertEqual(font["head"].unitsPerEm, 1024)
                self.assertEqual((font["hhea"].ascent, font["hhea"].descent), (768, -256))
                self.assertEqual(font["post"].isFixedPitch, 1)
                self.assertEqual("glyf" in font and font["glyf"]["uni0041"].numberOfContours > 0,
                                 extension != ".otb")

    def test_fonts_at_the_limits(self):
        # None inked, all inked, every pixel its own contour (so that loca needs 32-bit offsets), and noise.
        fonts = {"blank": bytes(4096), "full": b"\xff" * 4096, "checkerboard": b"\xaa\x55" * 2048,
                 "noise": bytes((i * 7919 + i // 16 * 104729) % 256 for i in range(4096))}
        for what, cells in fonts.items():
            raw = os.path.join(self.tmp.name, what + ".FNT")
            with open(raw, "wb") as f:
                f.write(cells)
            for extension in EXTENSIONS:
                with self.subTest(font=what, format=extension):
                    out = os.path.join(self.tmp.name, what + extension)
                    done = subprocess.run([TOOL, "export", raw, out], capture_output=True, text=True)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertNotIn("Compressed", done.stderr)  # libwoff's own report is not the tool's
                    sane = subprocess.run(["ots-sanitize", out, os.path.join(self.tmp.name, "SANE")],
                                          capture_output=True, text=True)
                    self.assertEqual(sane.returncode, 0, sane.stdout + sane.stderr)
                    font = TTFont(out)
                    self.assertEqual(font["head"].indexToLocFormat, 1 if what == "checkerboard" and extension != ".otb" else 0)
                    if extension != ".otb":
                        glyph = font["glyf"]["uni0041"]
                        inked = sum(bin(b).count("1") for b in cells[0x41 * 16:0x42 * 16])
                        # Each pixel's square is a contour of its own in a checkerboard.
                        if what == "checkerboard":
                            self.assertEqual(glyph.numberOfContours, inked)
                        self.assertEqual(glyph.numberOfContours == 0, inked == 0)

    def test_names_and_options_of_the_new_outputs(self):
        font = os.path.join(FONTS, "VGA437.FNT")
        cases = [
            (["convert", font, "OUT.TTF"], "the name of a TrueType file: write that with export"),
            (["convert", font, "OUT.woff2"], "the name of a WOFF2 file: write that with export"),
            (["export", font, "OUT.otf"], ".hex, .otb, .ttf, .woff2, not \"OUT.otf\""),
            (["export", font, "OUT.ttf", "--with-8x8", font], "--with-8x8 gives a font of a CPI"),
            (["export", font, "OUT.bdf", "--with-8x14", font], "does not end in .cpi, .otb, .ttf or .woff2"),
        ]
        for args, message in cases:
            with self.subTest(args=args[2:]):
                done = subprocess.run([TOOL] + args, capture_output=True, text=True, cwd=self.tmp.name)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.tmp.name, args[2])))

    def test_family_from_the_source_or_name(self):
        # Terminus's PCF names its family and weight; --name sets the family.
        terminus = "/usr/share/fonts/X11/misc/ter-u16b_iso-8859-1.pcf.gz"
        cases = [([terminus], "Terminus|Bold"), ([terminus, "--name", "Mine 2"], "Mine 2|Bold"),
                 ([os.path.join(FONTS, "VGA437.FNT"), "--name", "Mine"], "Mine|Regular")]
        for extension in (".otb", ".ttf", ".woff2"):
            for args, expected in cases:
                with self.subTest(args=args[1:], format=extension):
                    out = os.path.join(self.tmp.name, "NAMED" + extension)
                    done = subprocess.run([TOOL, "export", args[0], out] + args[1:], capture_output=True, text=True)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    read = subprocess.run(["fc-query", "--format", "%{family}|%{style}", out], capture_output=True,
                                          text=True, check=True).stdout
                    self.assertEqual(read, expected)

    def test_a_character_at_two_codes_is_noted(self):
        # CP850 shows the pilcrow and the section sign at 14h and 15h, as every code page does, and at F4h and F5h.
        with tempfile.TemporaryDirectory() as tmp:
            done = export(os.path.join(FONTS, "VGA850.FNT"), os.path.join(tmp, "F.ttf"))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("note: a character at two codes maps to the first one's glyph; the other is reached at "
                      "U+F000 + its code: U+00B6 at 14h, not F4h (U+F0F4), U+00A7 at 15h, not F5h (U+F0F5)",
                      done.stderr)
        with tempfile.TemporaryDirectory() as tmp:
            done = export(os.path.join(FONTS, "VGA437.FNT"), os.path.join(tmp, "F.ttf"))
        self.assertNotIn("two codes", done.stderr)


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    parser = argparse.ArgumentParser()
    parser.add_argument("--fonts", required=True, help="the folder of the bundled fonts (build/fonts)")
    parser.add_argument("--batch", required=True, help="the tool_batch executable")
    args, rest = parser.parse_known_args(argv[1:])
    FONTS, BATCH = os.path.abspath(args.fonts), os.path.abspath(args.batch)
    unittest.main(argv=[argv[0]] + rest)
