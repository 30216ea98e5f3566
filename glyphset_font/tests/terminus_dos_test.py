#!/usr/bin/env python3
"""glyphset-font on Terminus for DOS (xfonts-terminus-dos), whose X11
character sets are DOS code pages (IBM's, and the Cyrillic RUSCII and
MIK): the font draws the PC's symbols at 01h-1Fh and 7Fh, and they must
come out there.

The expected glyphs are read here from pcf2bdf's text; the symbols are
IBM's chart, the other characters Python's codecs.
"""
import os
import re
import subprocess
import tempfile
import unittest

import tool_test_main
from real_fonts_test import PC_SYMBOLS, bdf_cell, bdf_font, convert

MISC = "/usr/share/fonts/X11/misc"


def symbol(code):
    return "⌂" if code == 0x7F else PC_SYMBOLS[code - 1]


def in_charset(char, charset):
    """The bytes of `char` in the font's own set, by glibc's iconv command; empty when it has none."""
    done = subprocess.run(["iconv", "-f", "UTF-8", "-t", charset], input=char.encode(), capture_output=True)
    return done.stdout if done.returncode == 0 else b""


class TerminusForDos(unittest.TestCase):
    def test_the_pc_symbols_in_each_kind_of_set(self):
        # the font's set, its X11 registry, its name in iconv, the code page converted to
        cases = [("ibm437", "IBM", "CP437", 437), ("ibm850", "IBM", "CP850", 850), ("ibm866", "IBM", "CP866", 866),
                 ("ruscii", "UKRAINIAN", "CP1125", 1125), ("mik", "BULGARIAN", "MIK", 866)]
        for set_name, registry, charset, cp in cases:
            for weight in ("n", "b"):
                path = os.path.join(MISC, "ter-u16%s_%s.pcf.gz" % (weight, set_name))
                props, chars = bdf_font(path)
                self.assertEqual(props["CHARSET_REGISTRY"].upper(), registry)
                with self.subTest(font=os.path.basename(path)):
                    done, font = convert(path, "--codepage", str(cp))
                    self.assertEqual(done.returncode, 0, done.stderr)
                    lacking = []
                    for code in [*range(1, 0x20), 0x7F]:
                        # The font's glyph at the code, else at the code page's other code for the same
                        # character (CP850 has ¶ and § at F4h and F5h too, and Terminus draws them there only).
                        other = in_charset(symbol(code), charset)
                        byte = code if code in chars else (other[0] if other else None)
                        if byte in chars:
                            expected = bdf_cell(props, chars[byte], 0)
                        else:
                            expected = bytes(16)
                            lacking.append("%02Xh" % code)
                        self.assertEqual(font[code * 16:code * 16 + 16].hex(), expected.hex(), "%02Xh" % code)
                    # Only what the font truly lacks is named (07h's bullet and 0Eh's notes in most).
                    self.assertLessEqual(len(lacking), 3)
                    named = re.search(r"codes? ha(?:s|ve) no glyph:([0-9A-F h]*)", done.stderr)
                    below_20h = [c for c in (named.group(1).split() if named else []) if c < "20h" or c == "7Fh"]
                    self.assertEqual(below_20h, lacking)


if __name__ == "__main__":
    import real_fonts_test
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
