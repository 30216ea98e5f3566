#!/usr/bin/env python3
"""glyphset-font on DOS code-page files, read from CPI and .cp files that
cpi_files.py builds from the format's published layout, and on the files
export writes: CPI, BDF and Unifont hex, each checked by a route of this
script's own (its parse of the bytes, bdftopcf) and read back by the tool."""
import os
import struct
import subprocess
import tempfile
import unittest

import cpi_files
import tool_test_main
from real_fonts_test import PC_SYMBOLS, psf_font

LAT2_VGA8, LAT2_VGA14 = "/usr/share/consolefonts/Lat2-VGA8.psf.gz", "/usr/share/consolefonts/Lat2-VGA14.psf.gz"
LAT2_VGA16 = "/usr/share/consolefonts/Lat2-VGA16.psf.gz"

TOOL = ""
TWO_PAGES = [(437, cpi_files.three_sizes(437)), (850, cpi_files.three_sizes(850))]


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True)


def convert(data, *options, name="IN.CPI"):
    """(process, the 4,096 bytes written or None)."""
    with tempfile.TemporaryDirectory() as tmp:
        source, out = os.path.join(tmp, name), os.path.join(tmp, "OUT.FNT")
        with open(source, "wb") as f:
            f.write(data)
        done = run("convert", source, out, *options)
        if not os.path.exists(out):
            return done, None
        with open(out, "rb") as f:
            return done, f.read()


def cells(glyphs, height, top=0):
    """256 glyphs of `height` lines in 16-line cells, from line `top`."""
    return b"".join(bytes(top) + glyphs[c * height:(c + 1) * height] + bytes(16 - top - height) for c in range(256))


class Reading(unittest.TestCase):
    def test_each_kind_of_header(self):
        files = {"FONT": cpi_files.font_cpi(TWO_PAGES), "FONT.NT": cpi_files.font_cpi(TWO_PAGES, nt=True),
                 "DRFONT": cpi_files.drfont_cpi(TWO_PAGES)}
        cases = [
            # options, the glyphs expected
            (["--codepage", "850"], cells(cpi_files.glyphs(850, 16), 16)),
            (["--codepage", "437"], cells(cpi_files.glyphs(437, 16), 16)),
            (["--codepage", "cp850", "--for", "ega"], cells(cpi_files.glyphs(850, 14), 14)),
        ]
        for kind, data in files.items():
            for options, expected in cases:
                with self.subTest(kind=kind, options=options):
                    done, font = convert(data, *options)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stderr, "")
                    self.assertEqual(font, expected)
            with self.subTest(kind=kind, options="none"):
                done, font = convert(data)
                self.assertEqual(done.returncode, 2)
                self.assertIn("holds 2 code pages (437, 850): choose one with --codepage", done.stderr)
                done, font = convert(data, "--codepage", "852")
                self.assertEqual(done.returncode, 2)
                self.assertIn("holds code pages 437, 850, not 852", done.stderr)

    def test_sizes_of_one_code_page(self):
        g = cpi_files.glyphs
        cases = [
            # fonts of the file's only code page, options, status, glyphs expected, words on stderr
            ([(16, g(865, 16)), (8, g(865, 8))], [], 0, cells(g(865, 16), 16), ""),
            ([(16, g(865, 16))], ["--for", "ega"], 1, None, "inked over"),  # its 8x16 is cut, and does not fit
            ([(14, g(865, 14))], [], 0, cells(g(865, 14), 14, top=1),
             "note: code page 865 has no 8x16 font: its 8x14 font is taken, placed as a 14-line font"),
            ([(14, g(865, 14))], ["--for", "ega"], 0, cells(g(865, 14), 14), ""),
            ([(8, g(865, 8)), (6, g(865, 6))], [], 1, None, "code page 865 has fonts of 8x8, 8x6 only, none of 8x16"),
            ([(16, g(865, 16)), (14, g(865, 14)), (8, g(865, 8))], ["--verbose"], 0, cells(g(865, 16), 16),
             "code page 865 (EGA): fonts of 8x16, 8x14, 8x8; the 8x16 is taken"),
        ]
        for fonts, options, status, expected, words in cases:
            with self.subTest(sizes=[h for h, _ in fonts], options=options):
                done, font = convert(cpi_files.font_cpi([(865, fonts)]), *options)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertEqual(font, expected)
                self.assertIn(words, done.stderr)

    def test_a_cp_file_and_a_code_page_without_a_table(self):
        done, font = convert(cpi_files.cp_file(850, cpi_files.three_sizes(850)), name="850.CP")
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertEqual(font, cells(cpi_files.glyphs(850, 16), 16))
        # A code page the tool has no table for is taken from a CPI by its number, and from nothing else.
        unknown = cpi_files.font_cpi([(3845, cpi_files.three_sizes(3845))])
        done, font = convert(unknown)
        self.assertEqual((done.returncode, font), (0, cells(cpi_files.glyphs(3845, 16), 16)), done.stderr)
        done, font = convert(unknown, "--codepage", "3845")
        self.assertEqual((done.returncode, font), (0, cells(cpi_files.glyphs(3845, 16), 16)), done.stderr)
        done, font = convert(cells(cpi_files.glyphs(3845, 16), 16), "--codepage", "3845", name="RAW.FNT")
        self.assertEqual(done.returncode, 2)
        self.assertIn("code page 3845 is not one the tool has a table for", done.stderr)

    def test_a_short_font_is_filled_in_the_files_own_code_page(self):
        # 200 characters: the codes after them come from the fill font, laid out in code page 850, not 437.
        short = hostile(cpi_files.font_cpi([(850, [(16, cpi_files.glyphs(850, 16))])]), 59 + 4, 200, 2)
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "UNI850.FNT")
            with open(source, "wb") as f:
                f.write(cells(cpi_files.glyphs(1, 16), 16))
            fill = os.path.join(tmp, "UNI850.psf")
            self.assertEqual(run("export", source, fill, "--codepage", "850").returncode, 0)
            done, font = convert(short, "--fill-from", fill)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(font, cpi_files.glyphs(850, 16)[:200 * 16] + cells(cpi_files.glyphs(1, 16), 16)[200 * 16:])

    def test_a_upx_packed_cpx_is_named_and_never_run(self):
        # A DOS .COM program: a jump over UPX's mark, then packed data.
        done, font = convert(b"\xe9\x1d\x00" + b"UPX!" + bytes(range(256)) * 8, name="EGA.CPX")
        self.assertEqual((done.returncode, font), (1, None))
        self.assertIn("packed by UPX", done.stderr)
        self.assertIn("'upx -d'", done.stderr)


def hostile(data, at, value, size=4):
    out = bytearray(data)
    out[at:at + size] = value.to_bytes(size, "little")
    return bytes(out)


class HostilePointers(unittest.TestCase):
    def test_every_pointer_and_count_is_bounded(self):
        one = cpi_files.font_cpi([(850, cpi_files.three_sizes(850))])
        two = cpi_files.font_cpi(TWO_PAGES)
        dr = cpi_files.drfont_cpi(TWO_PAGES)
        second = 25 + 28 + 6 + 3 * 6 + 256 * 38  # the second entry of `two`
        cases = [
            ("truncated header", one[:20], "header is truncated"),
            ("information header beyond the file", hostile(one, 19, 1 << 31), "outside the file"),
            ("no code page", hostile(one, 23, 0, 2), "holds no code page"),
            ("code pages beyond the file", hostile(one, 23, 0xFFFF, 2), "claims 65535 code pages"),
            ("font data beyond the file", hostile(one, 25 + 24, 0xFFFFFFFF), "outside the file"),
            ("fonts beyond the file", hostile(one, 53 + 2, 0xFFFF, 2), "claims 65535 fonts"),
            ("glyphs beyond the file", hostile(one, 53 + 6 + 4, 0xFFFF, 2), "outside the file"),
            ("unknown font data", hostile(one, 53, 7, 2), "of kind 7"),
            ("an entry that points to itself", hostile(two, 25 + 2, 25), "loop back to 25"),
            ("a chain that ends before the count", hostile(two, 25 + 2, 0),
             "entry 1 at 25 ends the chain, but the header claims 2 code pages"),
            ("FONT.NT: a chain that ends before the count", hostile(cpi_files.font_cpi(TWO_PAGES, nt=True), 25 + 2, 0),
             "entry 1 at 25 ends the chain"),
            ("a next entry beyond the file", hostile(two, 25 + 2, 1 << 30), "outside the file"),
            ("cut short", two[:second + 10], "outside the file"),
            ("more fonts than follow", hostile(one, 53 + 2, 4, 2), "font header at"),
            ("DRFONT glyphs beyond the file", hostile(dr, 23 + 1 + 3, 1 << 30), "outside the file"),
            # DRFONT with 3 sizes: its information header at 39, the first index table at 39 + 2 + 28 + 6 + 18.
            ("DRFONT index beyond its glyphs", hostile(dr, 93, 0xFFFF, 2), "outside the file", "437"),
            ("DRFONT header cut short", dr[:30], "DRFONT header is truncated"),
        ]
        for name, data, words, *code_page in cases:
            with self.subTest(name):
                done, font = convert(data, "--codepage", (code_page or ["850"])[0])
                self.assertEqual((done.returncode, font), (1, None), done.stderr)
                self.assertIn(words, done.stderr)
                self.assertEqual(done.stderr.count("\n"), 1, done.stderr)


def parse_cpi(data):
    """{code page: {height: glyph bytes}} of a FONT file, by this script's own reading."""
    assert data[:8] == b"\xffFONT   "
    info_at, = struct.unpack_from("<I", data, 19)
    count, = struct.unpack_from("<H", data, info_at)
    pages, at = {}, info_at + 2
    for _ in range(count):
        size, next_at, device, name, cp, data_at = struct.unpack_from("<HIH8sH6xI", data, at)
        assert (size, device, name) == (28, 1, b"EGA     ")
        kind, fonts, length = struct.unpack_from("<HHH", data, data_at)
        assert kind == 1
        pages[cp], f = {}, data_at + 6
        for _ in range(fonts):
            height, width, _, _, chars = struct.unpack_from("<BBBBH", data, f)
            assert (width, chars) == (8, 256)
            pages[cp][height] = data[f + 6:f + 6 + 256 * height]
            f += 6 + 256 * height
        at = next_at
    return pages


def small_font():
    """A font that fits an EGA: every glyph its own, inked in lines 1-12."""
    return bytes(((c * 53 + line * 11 + 3) * 41 >> 2) & 0xFF if 1 <= line <= 12 else 0
                 for c in range(256) for line in range(16))


class Writing(unittest.TestCase):
    def export(self, tmp, font, name, *options):
        source = os.path.join(tmp, "IN.FNT")
        with open(source, "wb") as f:
            f.write(font)
        out = os.path.join(tmp, name)
        done = run("export", source, out, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(out, "rb") as f:
            return done, out, f.read()

    def back(self, path, code_page):
        out = path + ".FNT"
        done = run("convert", path, out, "--codepage", code_page)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(out, "rb") as f:
            return done, f.read()

    def test_cpi_holds_the_font_and_its_ega_cut(self):
        with tempfile.TemporaryDirectory() as tmp:
            done, path, data = self.export(tmp, small_font(), "OUT.CPI", "--codepage", "850")
            self.assertIn("no 8x8: in text modes of 8-line cells (43 or 50 lines) DOS keeps the adapter's own 8x8 font; --with-8x8 FONT adds one", done.stderr)
            self.assertEqual(parse_cpi(data), {850: {16: small_font(), 14: b"".join(
                small_font()[c * 16:c * 16 + 14] for c in range(256))}})
            self.assertEqual(self.back(path, "850")[1], small_font())
            # --with-8x8 adds the 8x8 font, from any font the tool reads.
            eight = os.path.join(tmp, "EIGHT.FNT")
            with open(eight, "wb") as f:
                f.write(cpi_files.glyphs(850, 8))
            done, path, data = self.export(tmp, small_font(), "OUT8.cpi", "--codepage", "850", "--with-8x8", eight)
            self.assertEqual(parse_cpi(data)[850][8], cpi_files.glyphs(850, 8))
            # A font inked over 16 lines has no EGA cut: its CPI holds the 8x16 font alone, or with the 8x8.
            tall = os.path.join(tmp, "TALL.FNT")
            with open(tall, "wb") as f:
                f.write(b"\x18" * 4096)
            for options, sizes, held in (([], {16: b"\x18" * 4096}, "an 8x16 font alone"),
                                         (["--with-8x8", eight], {16: b"\x18" * 4096, 8: cpi_files.glyphs(850, 8)},
                                          "fonts of 8x16 and 8x8, no 8x14")):
                done, path, data = self.export(tmp, b"\x18" * 4096, "X.CPI", *options)
                self.assertEqual(parse_cpi(data), {437: sizes})
                self.assertEqual(len(data), 23 + 2 + 28 + 6 + sum(6 + 256 * h for h in sizes), options)
                notes = done.stderr.splitlines()
                self.assertIn("glyphset-font: %s: note: %s: glyphs are inked over 16 lines, more than the 14 that an "
                              "EGA shows: the font has no EGA cut" % (path, os.path.join(tmp, "IN.FNT")), notes)
                self.assertIn("glyphset-font: %s: note: the CPI holds %s: an EGA, whose text modes show 8x14 cells, "
                              "needs --with-8x14 FONT; in the sizes the file lacks DOS keeps the adapter's own fonts"
                              % (path, held), notes)
                self.assertEqual(self.back(path, "437")[1], b"\x18" * 4096)
            # Read for an EGA, that CPI's 8x16 font is cut, and does not fit.
            done = run("convert", path, path + ".FNT", "--for", "ega")
            self.assertEqual(done.returncode, 1)
            self.assertIn("inked over 16 lines, more than the 14 that an EGA shows", done.stderr)
            # --with-8x14 gives it the EGA cut of another font.
            small = os.path.join(tmp, "SMALL.FNT")
            with open(small, "wb") as f:
                f.write(small_font())
            done, _, data = self.export(tmp, b"\x18" * 4096, "TALL.CPI", "--with-8x14", small)
            self.assertEqual(parse_cpi(data)[437], {16: b"\x18" * 4096, 14: b"".join(
                small_font()[c * 16:c * 16 + 14] for c in range(256))})

    def test_the_extra_fonts_are_laid_out_and_told_of_as_the_input(self):
        # Debian's Lat2 fonts lack some of CP437's characters (the 8x8 29 of them): each is named, by the
        # words convert uses, and the 8x8 font holds each character's glyph at its code in CP437.
        def char(code):
            return ord(PC_SYMBOLS[code - 1] if 1 <= code < 0x20 else "\u2302" if code == 0x7F else
                       bytes([code]).decode("cp437"))
        with tempfile.TemporaryDirectory() as tmp:
            for option, path, count in (("--with-8x8", LAT2_VGA8, 29), ("--with-8x14", LAT2_VGA14, 63)):
                with self.subTest(option):
                    _, _, glyphs, table = psf_font(path)
                    lacking = [c for c in range(1, 256) if c != 0x20 and char(c) not in table]
                    self.assertEqual(len(lacking), count)
                    done, _, data = self.export(tmp, small_font(), "OUT.CPI", option, path)
                    line = "glyphset-font: %s: %d codes have no glyph:%s" % (
                        path, count, "".join(" %02Xh" % c for c in lacking))
                    self.assertIn(line, done.stderr.splitlines())
                    self.assertIn(path + ": 31 codes were drawn by a stand-in glyph", done.stderr)
                    if option == "--with-8x8":
                        expected = b"".join(bytes(8) if c in lacking or char(c) not in table else
                                            glyphs[table[char(c)]] for c in range(256))
                        self.assertEqual(parse_cpi(data)[437][8], expected)

    def test_round_trips(self):
        for code_page in ("437", "850", "857"):
            with self.subTest(code_page=code_page), tempfile.TemporaryDirectory() as tmp:
                for name in ("OUT.CPI", "OUT.BDF", "out.hex"):
                    done_export, path, _ = self.export(tmp, small_font(), name, "--codepage", code_page)
                    _, back = self.back(path, code_page)
                    if name != "out.hex":
                        self.assertEqual(back, small_font(), name)
                        continue
                    # Back from hex, only the codes that its warning names differ.
                    lost = {c for c in range(256) if back[c * 16:c * 16 + 16] != small_font()[c * 16:c * 16 + 16]}
                    warning = [line for line in done_export.stderr.splitlines() if "cannot be kept apart" in line]
                    named = {int(w[:-1], 16) for w in warning[0].split(":")[-1].split()} if warning else set()
                    self.assertEqual(lost, named, done_export.stderr)
                    self.assertTrue(lost >= {0xF4, 0xF5} if code_page == "850" else lost)

    def test_bdf_for_bdftopcf_and_freetype(self):
        with tempfile.TemporaryDirectory() as tmp:
            _, path, data = self.export(tmp, small_font(), "OUT.bdf", "--codepage", "850")
            text = data.decode("ascii")
            for line in ("CHARSET_REGISTRY \"ISO10646\"", "FONT_ASCENT 12", "FONT_DESCENT 4",
                         "_GLYPHSET_CODE_PAGE 850", "STARTCHAR uni263A\nENCODING 9786",
                         "STARTCHAR uni00B6\nENCODING 182", "STARTCHAR codeF4\nENCODING -1 61684"):
                self.assertIn(line + "\n", text)
            pcf = os.path.join(tmp, "OUT.pcf")
            subprocess.run(["bdftopcf", "-o", pcf, path], check=True)
            # The PCF keeps the unencoded glyphs at U+F000 + their code: 00h, and CP850's second pilcrow
            # and section sign (F4h, F5h, apart from 14h's and 15h's), come back at their codes.
            done, back = self.back(pcf, "850")
            self.assertEqual(back, small_font())
            self.assertNotIn("no glyph", done.stderr)
            self.assertNotEqual(small_font()[0xF4 * 16:0xF6 * 16], small_font()[0x14 * 16:0x16 * 16])
            # In another code page they are not this one's: the PCF gives 00h no glyph.
            _, other = self.back(pcf, "437")
            self.assertEqual(other[:16], bytes(16))

    def test_bdf_names_the_family_of_its_source(self):
        # source (None: a raw font of that file name), options, family and style as fontconfig reads them
        cases = [
            ("/usr/share/fonts/X11/misc/ter-u16b_ibm850.pcf.gz", [], "Terminus", "Bold"),
            ("/usr/share/fonts/opentype/terminus/terminus-normal.otb", [], "Terminus", "Regular"),
            ("/usr/share/fonts/opentype/terminus/terminus-bold.otb", [], "Terminus", "Bold"),
            ("VGA850E.FNT", [], "VGA850E", "Regular"),  # a font that names none: its file's name
            ("Old-Style,1.fnt", [], "Old Style 1", "Regular"),  # what an XLFD cannot hold becomes a space
            ("/usr/share/fonts/X11/misc/ter-u16b_ibm850.pcf.gz", ["--name", "My Font"], "My Font", "Bold"),
        ]
        for source, options, family, style in cases:
            with self.subTest(source=source, options=options), tempfile.TemporaryDirectory() as tmp:
                if not source.startswith("/"):
                    source = os.path.join(tmp, source)
                    with open(source, "wb") as f:
                        f.write(small_font())
                out = os.path.join(tmp, "OUT.bdf")
                done = run("export", source, out, "--codepage", "850", *options)
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(out) as f:
                    text = f.read()
                weight = "Bold" if style == "Bold" else "Medium"
                self.assertIn("\nFONT -GLYPHSET-%s-%s-R-Normal--16-160-75-75-C-80-ISO10646-1\n" % (family, weight), text)
                self.assertIn('\nFAMILY_NAME "%s"\nWEIGHT_NAME "%s"\n' % (family, weight), text)
                self.assertIn("\n_GLYPHSET_CODE_PAGE 850\n", text)
                read = subprocess.run(["fc-query", "--format", "%{family}|%{style}", out], capture_output=True,
                                      text=True, check=True).stdout
                self.assertEqual(read, family + "|" + style)
                # Read back, the BDF names its family again.
                again = os.path.join(tmp, "AGAIN.bdf")
                self.assertEqual(run("export", out, again, "--codepage", "850").returncode, 0)
                with open(again) as f:
                    self.assertIn('\nFAMILY_NAME "%s"\n' % family, f.read())

    def test_name_is_for_a_bdf_and_what_its_xlfd_holds(self):
        cases = [
            # output, name, status, words
            ("OUT.psf", "Mine", 2, "--name names the family of a BDF or an OpenType font, but"),
            ("OUT.cpi", "Mine", 2, "does not end in .bdf, .otb, .ttf or .woff2"),
            ("OUT.otb", "Mine 2", 0, ""),
            ("OUT.woff2", "Mine", 0, ""),
            ("OUT.bdf", "My-Font", 2, "--name takes printable ASCII, not only spaces, without - * ? , or \""),
            ("OUT.bdf", "  ", 2, "not only spaces"),
            ("OUT.bdf", "", 2, "--name takes"),
            ("OUT.bdf", "Caf\u00e9", 2, "--name takes"),
            ("OUT.bdf", "Mine 2", 0, ""),
        ]
        for output, name, status, words in cases:
            with self.subTest(output=output, name=name), tempfile.TemporaryDirectory() as tmp:
                source = os.path.join(tmp, "IN.FNT")
                with open(source, "wb") as f:
                    f.write(small_font())
                done = run("export", source, os.path.join(tmp, output), "--name", name)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(words, done.stderr)
                self.assertEqual(os.path.exists(os.path.join(tmp, output)), status == 0)

    def test_each_format_under_its_own_name(self):
        cases = [
            (["convert", "OUT.FNT"], 0, ""), (["convert", "OUT.F16"], 0, ""), (["convert", "OUT"], 0, ""),
            (["convert", "OUT.psf"], 2, "write that with export"), (["convert", "OUT.CPI"], 2, "with export"),
            (["convert", "OUT.Bdf"], 2, "with export"), (["convert", "OUT.hex"], 2, "with export"),
            (["export", "OUT.fnt"], 2, "convert writes the raw"), (["export", "OUT.txt"], 2, ".cpi, .psf, .bdf, .hex"),
            (["export", "OUT.psf.gz"], 2, ".psf"), (["export", "OUT.PSF"], 0, ""),
            (["export", "OUT.bdf", "--with-8x8", "X"], 2, "does not end in .cpi"),
            (["export", "OUT.psf", "--with-8x14", "X"], 2, "--with-8x14 gives a font of a CPI"),
        ]
        for (command, name, *options), status, words in cases:
            with self.subTest(command=command, name=name), tempfile.TemporaryDirectory() as tmp:
                source = os.path.join(tmp, "IN.FNT")
                with open(source, "wb") as f:
                    f.write(small_font())
                done = run(command, source, os.path.join(tmp, name), *options)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertIn(words, done.stderr)
                self.assertEqual(sorted(os.listdir(tmp)), sorted(["IN.FNT"] + ([name] if status == 0 else [])))


class SeveralCodePages(unittest.TestCase):
    def converted(self, tmp, path, code_page, *options):
        out = os.path.join(tmp, "C.FNT")
        done = run("convert", path, out, "--codepage", code_page, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(out, "rb") as f:
            return f.read()

    def test_a_list_of_code_pages_from_real_fonts(self):
        # Each code page of the list holds the fonts that export writes for it alone, all three sizes.
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "LAT2.CPI")
            done = run("export", LAT2_VGA16, out, "--codepage", "437,cp850,852", "--with-8x14", LAT2_VGA14,
                       "--with-8x8", LAT2_VGA8)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("%s: code page 852: " % LAT2_VGA16, done.stderr)
            with open(out, "rb") as f:
                data = f.read()
            pages = parse_cpi(data)
            self.assertEqual(list(pages), [437, 850, 852])
            self.assertEqual(len(data), 23 + 2 + 3 * (28 + 6 + 3 * 6 + 256 * 38))
            for code_page, fonts in pages.items():
                with self.subTest(code_page=code_page):
                    alone = os.path.join(tmp, "ALONE.CPI")
                    single = run("export", LAT2_VGA16, alone, "--codepage", str(code_page), "--with-8x14",
                                 LAT2_VGA14, "--with-8x8", LAT2_VGA8)
                    self.assertEqual(single.returncode, 0, single.stderr)
                    with open(alone, "rb") as f:
                        self.assertEqual(parse_cpi(f.read()), {code_page: fonts})
                    self.assertEqual(fonts[16], self.converted(tmp, LAT2_VGA16, str(code_page)))
                    ega = self.converted(tmp, LAT2_VGA14, str(code_page), "--for", "ega")
                    self.assertEqual(fonts[14], b"".join(ega[c * 16:c * 16 + 14] for c in range(256)))
                    self.assertEqual(self.converted(tmp, out, str(code_page)), fonts[16])
            # The file read without --codepage asks which.
            done = run("convert", out, os.path.join(tmp, "X.FNT"))
            self.assertEqual(done.returncode, 2)
            self.assertIn("the file holds 3 code pages (437, 850, 852): choose one with --codepage", done.stderr)

    def test_a_cpi_of_several_code_pages_is_kept_whole(self):
        # Every code page and every size it holds, in its order; a FONT file as this writer lays it out
        # comes back byte for byte, FONT.NT and DRFONT as that FONT file.
        pages = [(850, cpi_files.three_sizes(850, 1)), (437, [(16, cpi_files.glyphs(437, 16, 2))]),
                 (852, cpi_files.three_sizes(852, 3)[:2]), (3845, cpi_files.three_sizes(3845, 4))]
        want = cpi_files.font_cpi(pages)
        for kind, data in (("FONT", want), ("FONT.NT", cpi_files.font_cpi(pages, nt=True)),
                           ("DRFONT", cpi_files.drfont_cpi([(850, pages[0][1]), (3845, pages[3][1])]))):
            with self.subTest(kind=kind), tempfile.TemporaryDirectory() as tmp:
                source, out = os.path.join(tmp, "IN.CPI"), os.path.join(tmp, "OUT.CPI")
                with open(source, "wb") as f:
                    f.write(data)
                done = run("export", source, out)
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(out, "rb") as f:
                    written = f.read()
                if kind == "DRFONT":
                    written = parse_cpi(written)
                    self.assertEqual(written, {850: dict(pages[0][1]), 3845: dict(pages[3][1])})
                    continue
                self.assertEqual(written, want)
                self.assertIn("code page 437: the CPI holds an 8x16 font alone", done.stderr)
                self.assertIn("code page 852: the CPI holds fonts of 8x16 and 8x14, no 8x8", done.stderr)
                # A list takes those code pages, in its order; the 8x8 only from --with-8x8.
                done = run("export", source, out, "--codepage", "3845,850", "--with-8x8", source)
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), cpi_files.font_cpi([pages[3], pages[0]]))

    def test_lists_refused(self):
        cases = [
            (["convert", "OUT.FNT", "--codepage", "437,850"], "convert takes one code page; a list of them is for "
                                                              "export to a CPI"),
            (["chart", "OUT.png", "--codepage", "437,850"], "chart takes one code page"),
            (["export", "OUT.psf", "--codepage", "437,850"], "a list of code pages makes a CPI of them all, but"),
            (["export", "OUT.CPI", "--codepage", "437,850,437"], "--codepage names code page 437 twice"),
            (["export", "OUT.CPI", "--codepage", "437,"], "or a CPI's own code page by its number, not \"\""),
            (["export", "OUT.CPI", "--codepage", "437;850"], "not \"437;850\""),
        ]
        for (command, name, *options), words in cases:
            with self.subTest(options=options), tempfile.TemporaryDirectory() as tmp:
                source = os.path.join(tmp, "IN.FNT")
                with open(source, "wb") as f:
                    f.write(small_font())
                done = run(command, source, os.path.join(tmp, name), *options)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(words, done.stderr)
                self.assertEqual(os.listdir(tmp), ["IN.FNT"])


if __name__ == "__main__":
    TOOL, argv = tool_test_main.tool_and_unittest_argv()
    unittest.main(argv=argv)
