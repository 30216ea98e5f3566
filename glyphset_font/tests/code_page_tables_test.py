#!/usr/bin/env python3
"""glyphset-font --codepage for each code page, against glibc's own tables
as the iconv command gives them, and the PC's symbols at 01h-1Fh and 7Fh
from IBM's chart: Unifont laid out in the code page must show at each code
Unifont's glyph of that character.
"""
import subprocess
import unittest

import tool_test_main
import real_fonts_test
from real_fonts_test import PC_SYMBOLS, UNIFONT_HEX, convert, hex_glyph

CODE_PAGES = [437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866, 869, 1125]


def iconv_table(cp):
    """{code: character} for 80h-FFh by the iconv command; undefined codes absent. Each code goes on a
    line of its own, so that one iconv leaves out (-c) leaves its line empty."""
    lines = b"".join(bytes([code]) + b"\n" for code in range(0x80, 0x100))
    done = subprocess.run(["iconv", "-c", "-f", "CP%d" % cp, "-t", "UTF-32LE"], input=lines, capture_output=True)
    chars = done.stdout.decode("utf-32-le").split("\n")[:128]
    assert len(chars) == 128, cp
    return {0x80 + i: ord(ch) for i, ch in enumerate(chars) if ch}


class CodePageTables(unittest.TestCase):
    def test_each_code_page_against_iconv(self):
        for cp in CODE_PAGES:
            with self.subTest(code_page=cp):
                table = iconv_table(cp)
                table.update({code: ord(ch) for code, ch in enumerate(PC_SYMBOLS, 1)})
                table.update({code: code for code in range(0x20, 0x7F)})
                table[0x7F] = 0x2302
                done, font = convert(UNIFONT_HEX, "--codepage", str(cp))
                self.assertEqual(done.returncode, 0, done.stderr)
                for code in range(1, 0x100):
                    ch = table.get(code)
                    glyph = hex_glyph(ch) if ch is not None else None
                    expected = glyph if glyph is not None else bytes(16)  # undefined, or 16 wide in Unifont
                    self.assertEqual(font[code * 16:code * 16 + 16].hex(), expected.hex(), "%02Xh" % code)
                    if ch is not None and glyph is None:  # too wide for the cell: named
                        self.assertIn(" %02Xh" % code, done.stderr)

    def test_the_tool_knows_these_and_no_others(self):
        done = subprocess.run([real_fonts_test.TOOL, "convert", UNIFONT_HEX, "/dev/null", "--codepage", "720"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        # A code page without a table is taken only from a CPI; the refusal lists those with one.
        self.assertIn("(" + ", ".join(map(str, CODE_PAGES)) + ")", done.stderr)


if __name__ == "__main__":
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
