#!/usr/bin/env python3
"""glyphset-font identify: the name of each format on real Debian fonts,
packed and not, and on files the tool and Debian's pcf2bdf write; its
refusals with their exit status and their one line on stderr. Each case
checks stdout and stderr byte for byte."""
import bz2
import gzip
import lzma
import os
import subprocess
import tempfile
import unittest

import tool_test_main

TOOL = ""
CONSOLE = "/usr/share/consolefonts"
PSF1_GZ = f"{CONSOLE}/Lat2-VGA14.psf.gz"
PSF2_GZ = f"{CONSOLE}/CyrAsia-Terminus12x6.psf.gz"
PCF_GZ = "/usr/share/fonts/X11/misc/8x13.pcf.gz"


def run(*argv):
    done = subprocess.run([TOOL, *argv], capture_output=True, check=False)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class Identify(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def file(self, name, data):
        path = os.path.join(self.tmp.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def exported(self, extension):
        path = os.path.join(self.tmp.name, "out" + extension)
        status, _, err = run("export", PSF1_GZ, path)
        self.assertEqual(status, 0, err)
        return path

    def test_formats(self):
        with gzip.open(PSF1_GZ) as f:
            psf1 = f.read()
        with gzip.open(PCF_GZ) as f:
            pcf = f.read()
        bdf = subprocess.run(["pcf2bdf", self.file("8x13.pcf", pcf)], capture_output=True, check=True).stdout
        raw = self.file("RAW.FNT", bytes(4096))
        cases = [
            # (the file, what identify prints)
            (PSF1_GZ, "PSF1 in gzip"),
            (PSF2_GZ, "PSF2 in gzip"),
            (PCF_GZ, "PCF in gzip"),
            (self.file("8x13.bdf", bdf), "BDF"),
            (self.file("8x13.bdf.xz", lzma.compress(bdf)), "BDF in xz"),
            (self.file("lat2.psf.bz2", bz2.compress(psf1)), "PSF1 in bzip2"),
            ("/usr/share/unifont/unifont.hex", "Unifont hex"),
            # A hex file of exactly a GLYPHSET font's size is hex, not raw.
            (self.file("SMALL.HEX", b"".join(b"%04X:%s\n" % (c, b"18" * 16) for c in range(32, 139)) + b"\n" * 30),
             None),
            ("/usr/share/fonts/opentype/terminus/terminus-normal.otb", "OpenType"),
            ("/usr/share/wine/fonts/vgafix.fon", "Windows FON"),
            (self.exported(".psf"), "PSF2"),
            (self.exported(".cpi"), "CPI"),
            (self.file("cpi.gz", gzip.compress(self.read(self.exported(".cpi")))), "CPI in gzip"),
            (raw, "raw"),
            (self.file("R8.FNT", bytes(2048)), "raw"),
            (self.file("twice.gz", gzip.compress(gzip.compress(psf1))), "gzip in gzip"),
        ]
        for path, want in cases:
            if want is None:  # the hex line count above must give 4,096 bytes
                self.assertEqual(os.path.getsize(path), 4096)
                want = "Unifont hex"
            with self.subTest(path=path):
                self.assertEqual(run("identify", path), (0, want + "\n", ""))
        self.assertEqual(run("identify", "--", raw), (0, "raw\n", ""))

    def test_refusals(self):
        junk = self.file("junk.bin", b"not a font" * 10)
        cases = [
            # (the file, exit status, the problem after the file's name)
            (junk, 3, "not a font of a known format"),
            (self.file("empty", b""), 3, "is empty"),
            # its size says 0, yet it holds bytes: read, not called empty
            ("/proc/self/cmdline", 3, "not a font of a known format"),
            (self.file("junk.gz", gzip.compress(b"not a font" * 10)), 3,
             "its gzip content is not a font of a known format"),
            (self.file("void.xz", lzma.compress(b"")), 3, "its xz content is empty"),
            (self.file("cut.psf.gz", self.read(PSF1_GZ)[:-100]), 1, "gzip data is truncated"),
            (os.path.join(self.tmp.name, "none.fnt"), 1, "cannot be opened: No such file or directory"),
            (self.tmp.name, 1, "is a directory, not a font file"),
            ("/dev/zero", 1, "is not a regular file (a FIFO or a device): give the font as a file"),
        ]
        for path, status, problem in cases:
            with self.subTest(path=path):
                self.assertEqual(run("identify", path), (status, "", f"glyphset-font: {path}: {problem}\n"))

    def test_command_lines(self):
        usage = "\nTry 'glyphset-font --help'.\n"
        for argv, problem in [([], "identify takes 1 file name, not 0"),
                              ([PSF1_GZ, PSF1_GZ], "identify takes 1 file name, not 2"),
                              (["--codepage", "850", PSF1_GZ],
                               "identify has no option --codepage (a file name that starts with - goes after --)")]:
            with self.subTest(argv=argv):
                self.assertEqual(run("identify", *argv), (2, "", f"glyphset-font: {problem}{usage}"))
        status, help_text, err = run("identify", "--help")
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(help_text.startswith("Usage: glyphset-font identify FILE\n"))
        self.assertEqual(run("help", "identify"), (0, help_text, ""))
        self.assertIn("  identify FILE ", run("--help")[1])


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
