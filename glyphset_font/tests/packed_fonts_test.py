#!/usr/bin/env python3
"""glyphset-font on fonts packed by gzip, xz and bzip2.

The packed files are made here, by the xz and bzip2 commands and by
Python's own gzip, lzma and bz2 modules, from Debian fonts; each must give
the same 4,096 bytes as the font unpacked.
"""
import bz2
import gzip
import lzma
import os
import subprocess
import tempfile
import unittest

import real_fonts_test
import tool_test_main

CONSOLE_FONT = "/usr/share/consolefonts/Lat2-Terminus16.psf.gz"
X11_FONT = "/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz"


def command(*args, data):
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


# How each packer is asked: name, then a function from bytes to packed bytes.
PACKERS = [
    ("gzip module", lambda b: gzip.compress(b)),
    ("xz command", lambda b: command("xz", "-c", data=b)),
    ("xz command, -9e", lambda b: command("xz", "-9e", "-c", data=b)),
    ("lzma module, xz format", lambda b: lzma.compress(b, format=lzma.FORMAT_XZ)),
    ("lzma module, two streams", lambda b: lzma.compress(b[:1000]) + lzma.compress(b[1000:])),
    ("bzip2 command", lambda b: command("bzip2", "-c", data=b)),
    ("bzip2 command, -1", lambda b: command("bzip2", "-1", "-c", data=b)),
    ("bz2 module", lambda b: bz2.compress(b)),
    ("bz2 module, two streams", lambda b: bz2.compress(b[:1000]) + bz2.compress(b[1000:])),
]


def convert(tmp, content):
    path = os.path.join(tmp, "font")
    with open(path, "wb") as f:
        f.write(content)
    return real_fonts_test.convert(path, "--codepage", "850")


class Packed(unittest.TestCase):
    def test_each_packer_gives_the_unpacked_font(self):
        with tempfile.TemporaryDirectory() as tmp:
            for source in (CONSOLE_FONT, X11_FONT):
                with open(source, "rb") as f:
                    plain = gzip.decompress(f.read())
                done, expected = convert(tmp, plain)
                self.assertEqual(done.returncode, 0, done.stderr)
                for name, pack in PACKERS:
                    with self.subTest(source=os.path.basename(source), packer=name):
                        done, got = convert(tmp, pack(plain))
                        self.assertEqual(done.returncode, 0, done.stderr)
                        self.assertEqual(got, expected)

    def test_damaged_packed_files_are_refused(self):
        with open(CONSOLE_FONT, "rb") as f:
            plain = gzip.decompress(f.read())
        xz, bz = lzma.compress(plain), bz2.compress(plain)

        def flipped(data, at):
            return data[:at] + bytes([data[at] ^ 0x55]) + data[at + 1:]

        cases = [
            ("truncated xz", xz[:len(xz) // 2], "xz data is truncated"),
            ("xz without its end", xz[:-8], "xz data is truncated"),
            ("damaged xz", flipped(xz, len(xz) // 2), "xz data is damaged"),
            ("truncated bzip2", bz[:len(bz) // 2], "bzip2 data is truncated"),
            ("damaged bzip2", flipped(bz, len(bz) // 2), "bzip2 data is damaged"),
            ("xz inside bzip2", bz2.compress(xz), "the file is packed by xz, then packed by bzip2: unpack it "
                                                   "(bunzip2, then unxz)"),
            ("bzip2 inside gzip", gzip.compress(bz), "the file is packed by bzip2, then gzipped"),
            ("xz twice", lzma.compress(xz), "the file is packed by xz twice: unpack it once (unxz)"),
            ("bzip2 twice", bz2.compress(bz), "the file is packed by bzip2 twice: unpack it once (bunzip2)"),
            ("xz of no font", lzma.compress(b"hello"), "not a font of a known format"),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for name, content, words in cases:
                with self.subTest(case=name):
                    done, font = convert(tmp, content)
                    # No font of a known format inside ends as one outside does: with 3.
                    unknown = words == "not a font of a known format"
                    self.assertEqual(done.returncode, 3 if unknown else 1, done.stderr)
                    self.assertIn(words, done.stderr)
                    self.assertEqual(done.stderr.count("\n"), 1, done.stderr)
                    self.assertIsNone(font)

    def test_content_larger_than_any_font_is_refused(self):
        # 272 MiB of zeros in 17 streams, past the 256 MiB that the tool takes in, and a single gzip
        # stream a little past it.
        piece = bytes(16 << 20)
        cases = [("xz", lzma.compress(piece, preset=0) * 17), ("bzip2", bz2.compress(piece) * 17),
                 ("gzip", gzip.compress(bytes((256 << 20) + 1), compresslevel=1))]
        with tempfile.TemporaryDirectory() as tmp:
            for name, content in cases:
                with self.subTest(packer=name):
                    done, _ = convert(tmp, content)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertIn(name + " content is larger than any font", done.stderr)


if __name__ == "__main__":
    real_fonts_test.TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
