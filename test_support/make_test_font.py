#!/usr/bin/env python3
"""Writes a 4,096-byte test font: each glyph shows its own character code
as two hexadecimal digits between two bars, so a screen shows at a glance
which code sits where. Usage: make_test_font.py OUT"""

import sys

# 3x5 digits, one row a string, '#' for a set pixel.
DIGITS = {
    "0": ["###", "# #", "# #", "# #", "###"], "1": [" # ", "## ", " # ", " # ", "###"],
    "2": ["###", "  #", "###", "#  ", "###"], "3": ["###", "  #", " ##", "  #", "###"],
    "4": ["# #", "# #", "###", "  #", "  #"], "5": ["###", "#  ", "###", "  #", "###"],
    "6": ["###", "#  ", "###", "# #", "###"], "7": ["###", "  #", "  #", "  #", "  #"],
    "8": ["###", "# #", "###", "# #", "###"], "9": ["###", "# #", "###", "  #", "###"],
    "A": [" # ", "# #", "###", "# #", "# #"], "B": ["## ", "# #", "## ", "# #", "## "],
    "C": ["###", "#  ", "#  ", "#  ", "###"], "D": ["## ", "# #", "# #", "# #", "## "],
    "E": ["###", "#  ", "## ", "#  ", "###"], "F": ["###", "#  ", "## ", "#  ", "#  "],
}


def bits(pattern):
    return sum(1 << (2 - i) for i, c in enumerate(pattern) if c == "#")


def glyph(code):
    rows = [0] * 16
    rows[2] = rows[12] = 0x7E
    high, low = f"{code:02X}"
    for r in range(5):
        rows[5 + r] = bits(DIGITS[high][r]) << 5 | bits(DIGITS[low][r]) << 1
    return bytes(rows)


def test_font():
    return b"".join(glyph(c) for c in range(256))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(test_font())
