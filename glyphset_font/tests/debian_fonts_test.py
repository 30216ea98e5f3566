#!/usr/bin/env python3
"""glyphset-font convert on every bitmap font of Debian's font packages,
run by tool_batch (glyphset-font's command line, many runs in a process).

No font may keep its own order (glyph i at code i) without a warning or a
note that says so. The test tells a kept order by a route of its own: the
font is converted for code pages 437 and 866, whose characters differ at
every code 80h-AFh and E0h-FFh; a font laid out in the code page gives two
different results there, one that keeps its order gives the same glyphs.
Fonts whose X11 character set (from the folder's fonts.dir) is one the
project maps must never keep their order.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import unittest

from tool_batch import Batch

BATCH = ""
PACKAGES = ["console-setup-linux", "xfonts-base", "xfonts-75dpi", "xfonts-100dpi", "fonts-wine", "unifont",
            "xfonts-unifont", "xfonts-cronyx-cp1251-misc", "xfonts-cronyx-koi8r-misc", "xfonts-terminus-dos",
            "xfonts-terminus", "fonts-terminus-otb"]
BITMAP_ENDINGS = (".psf.gz", ".psf", ".psfu.gz", ".pcf.gz", ".bdf.gz", ".fon", ".hex", ".otb")
KEEPS_ORDER_WORDS = ("stay in their own order", "keeps its order")
# X11 character sets the tool maps: a font in one of these is laid out in
# the code page, never left in its own order.
MAPPED = ("iso8859-", "koi8-", "microsoft-cp", "ibm-cp", "paratype-pt154", "ukrainian-ruscii", "bulgarian-mik",
          "iso10646-1", "iso646.1991-irv")
DIFFERING_CODES = list(range(0x80, 0xB0)) + list(range(0xE0, 0x100))


def package_fonts():
    fonts = []
    for package in PACKAGES:
        listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=True).stdout
        fonts += [path for path in listing.split("\n") if path.endswith(BITMAP_ENDINGS) and os.path.isfile(path)]
    return sorted(set(fonts))


def x11_charsets():
    """{font path: "registry-encoding"} from each X11 folder's fonts.dir."""
    charsets = {}
    for folder in ("misc", "75dpi", "100dpi"):
        listing = os.path.join("/usr/share/fonts/X11", folder, "fonts.dir")
        if not os.path.exists(listing):
            continue
        with open(listing) as f:
            next(f)
            for line in f:
                name, xlfd = line.rstrip("\n").split(" ", 1)
                charsets[os.path.join(os.path.dirname(listing), name)] = "-".join(xlfd.lower().split("-")[-2:])
    return charsets


def convert_both(batch, path):
    """(status, stderr) of --codepage 866, and whether the 437 and 866 results agree at DIFFERING_CODES
    while some of them is inked."""
    with tempfile.TemporaryDirectory() as tmp:
        runs = []
        for cp in ("866", "437"):  # the 437 run matters only when the 866 one converts
            out = os.path.join(tmp, "CP%s.FNT" % cp)
            status, stderr = batch.run(["convert", path, out, "--codepage", cp])
            font = None
            if status == 0:
                with open(out, "rb") as f:
                    font = f.read()
            runs.append((status, stderr, font))
            if font is None:
                break
    status, stderr, b = runs[0]
    a = runs[1][2] if len(runs) > 1 else None
    same = False
    if a is not None and b is not None:
        cells = lambda font: [font[c * 16:c * 16 + 16] for c in DIFFERING_CODES]
        same = cells(a) == cells(b) and any(any(cell) for cell in cells(a))
    return status, stderr, same


def convert_share(fonts):
    """convert_both on each of `fonts` in one tool_batch: {path: result},
    and tool_batch's status at its end."""
    batch = Batch(BATCH)
    try:
        results = {path: convert_both(batch, path) for path in fonts}
    finally:
        status = batch.close()
    return results, status


class DebianFonts(unittest.TestCase):
    def test_no_font_keeps_its_order_without_a_word(self):
        fonts = package_fonts()
        charsets = x11_charsets()
        self.assertGreater(len(fonts), 1000)
        # 8 at a time, as many as CTest's PROCESSORS gives it (glyphset_font/CMakeLists.txt),
        # or as many as the processors it may use, when fewer; the fonts
        # dealt in turn, so that each share has some of every package.
        workers = min(8, len(os.sched_getaffinity(0)))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            shares = list(pool.map(convert_share, [fonts[k::workers] for k in range(workers)]))
        results = {}
        for share, status in shares:
            self.assertEqual(status, 0, "tool_batch ended with %d: its report is above" % status)
            results.update(share)
        outcomes = {"laid out in the code page": 0, "kept their order, with a warning": 0,
                    "kept their order, with a note": 0, "refused": 0}
        for path, (status, stderr, same) in results.items():
            with self.subTest(font=path):
                self.assertIn(status, (0, 1), stderr)
                if status == 1:
                    outcomes["refused"] += 1
                    continue
                said = any(words in stderr for words in KEEPS_ORDER_WORDS)
                if same:
                    self.assertTrue(said, "kept its order without a word:\n" + stderr)
                    outcomes["kept their order, with a warning" if "warning" in stderr
                             else "kept their order, with a note"] += 1
                else:
                    outcomes["laid out in the code page"] += 1
                charset = charsets.get(path)
                if charset and charset.startswith(MAPPED):
                    self.assertFalse(same or said, "%s kept its order:\n%s" % (charset, stderr))
        print("SUMMARY: Debian fonts: %d converted for CP866: %s" %
              (len(fonts), ", ".join("%d %s" % (n, what) for what, n in outcomes.items())))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True, help="the tool_batch executable")
    args, rest = parser.parse_known_args()
    BATCH = os.path.abspath(args.batch)
    unittest.main(argv=[sys.argv[0]] + rest)
