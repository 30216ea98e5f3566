#!/usr/bin/env python3
"""glyphset-font on Terminus for DOS (xfonts-terminus-dos), whose X11
character sets are IBM code pages: the font draws the PC's symbols at
01h-1Fh and 7Fh, and they must come out there.

The expected glyphs are read here from pcf2bdf's text; the symbols are
IBM's chart, the other characters Python's codecs.
"""
import os
import re
import tempfile
import unittest

import tool_test_main
from real_fonts_test import PC_SYMBOLS, bdf_cell, bdf_font, convert

MISC = "/usr/share/fonts/X11/misc"


def symbol(code):
    return "⌂" if code == 0x7F else PC_SYMBOLS[code - 1]


class TerminusForDos(unittest.TestCase):
    def test_the_pc_symbols_in_three_code_pages(self):
        for cp in (437, 850, 866):
            for weight in ("n", "b"):
                path = os.path.join(MISC, "ter-u16%s_ibm%d.pcf.gz" % (weight, cp))
                props, chars = bdf_font(path)
                self.assertEqual(props["CHARSET_REGISTRY"].upper(), "IBM")
                with self.subTest(font=os.path.basename(path)):
                    done, font = convert(path, "--codepage", str(cp))
                    self.assertEqual(done.returncode, 0, done.stderr)
                    lacking = []
                    for code in [*range(1, 0x20), 0x7F]:
                        # The font's glyph at the code, else at the code page's other code for the same
                        # character (CP850 has ¶ and § at F4h and F5h too, and Terminus draws them there only).
                        other = symbol(code).encode("cp%d" % cp, "ignore")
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
