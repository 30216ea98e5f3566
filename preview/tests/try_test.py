#!/usr/bin/env python3
"""Tests of ./try's own path (preview/try.py): its arguments, the names it
types, the fonts it converts, how it shows GLYPHSET's output, and try.png.
Each DOSBox case boots once; the picture is read with Pillow and compared,
cell by cell, with the glyph bytes of the font that went in, in mode 3's
colours, and read back into codes to see in which script the sample text
is written."""

import argparse
import contextlib
import glob
import gzip
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unicodedata
import urllib.request
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "test_support"))

from make_test_font import test_font  # noqa: E402
from screen_sample import code_cell  # noqa: E402

WHITE, BLUE, GREY, BLACK = (255, 255, 255), (0, 0, 170), (170, 170, 170), (0, 0, 0)
# What ./try says before a build's progress.
BUILDING = "./try: building GLYPHSET.COM, glyphset-font, the bundled fonts and DOSBox's helpers"
FIRST_BUILD = "(a first build takes about a minute; later ones only what changed)"
# A PCF of Debian's (xfonts-base), 8x16.
DEBIAN_PCF = "/usr/share/fonts/X11/misc/8x16.pcf.gz"
# What the PC shows for codes 01h-1Fh, and 7Fh.
PC_SYMBOLS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def known_font():
    """Every glyph differs, and the eighth dot is set on some lines of each."""
    return bytes((c * 13 + line * 29 + 0x55) & 0xFF for c in range(256) for line in range(16))


def psf1_with_table(glyphs, code_page):
    """A PSF1 console font whose table says that glyph i shows code i's
    character in `code_page`, gzipped as in /usr/share/consolefonts."""
    table = b""
    for code in range(256):
        char = PC_SYMBOLS[code - 1] if 1 <= code <= 31 else "⌂" if code == 0x7F else bytes([code]).decode(code_page)
        table += struct.pack("<HH", ord(char), 0xFFFF)
    return gzip.compress(b"\x36\x04\x02\x10" + glyphs + table, mtime=0)


def ega_inked(glyphs):
    """The glyphs' lines 0-13, as an EGA shows them."""
    return bytes(b if i % 16 < 14 else 0 for i, b in enumerate(glyphs))


def psf2_of_4096_bytes(glyphs):
    """A PSF2 without a table whose 254 glyphs of 8x16 make it exactly
    4,096 bytes, a GLYPHSET font's size: codes FEh and FFh stay blank."""
    header = struct.pack("<8I", 0x864AB572, 0, 32, 0, 254, 16, 16, 8)
    return header + glyphs[:254 * 16]


@dataclass
class Picture:
    cell_width: int
    cell_height: int
    size: tuple
    cells: list  # (row, column, code, ink, paper)


def sample_cells(codes):
    """The cells of `codes` in the table of all codes, and the C of the
    prompt in the top left corner."""
    return [(*code_cell(c), c, WHITE, BLUE) for c in codes] + [(0, 0, ord("C"), GREY, BLACK)]


def vga(codes):
    return Picture(9, 16, (720, 400), sample_cells(codes))


def ega(codes):
    return Picture(8, 14, (640, 350), sample_cells(codes))


@dataclass
class Case:
    name: str
    argv: list
    status: int
    stdout: list = field(default_factory=list)   # lines that must appear
    absent: list = field(default_factory=list)   # text that must not appear
    stderr: list = field(default_factory=list)
    font: str | bytes | None = None              # the font whose glyphs the picture must show
    picture: Picture | None = None
    script: tuple | None = None                  # (codec, name words, how many): the sample text's letters
    stale_picture: bool = False                  # an earlier run's picture lies at the path
    boots: bool = True                           # False: it must end before DOSBox starts
    skip: str | None = None                      # why the case cannot run with this build
    ink_within: int | None = None                # the font's ink must lie in lines 0 to this - 1
    last_line: str | None = None                 # what the last line on stderr must hold
    fake_build: tuple | None = None              # fake_build's (configured, status, works): cmake is a stand-in
    cpus: int | None = None                      # ./try may run on this many processors only
    tmpdir: str | None = None                    # its $TMPDIR, when not the test's own
    whole_stderr: str | None = None              # all that it writes on stderr


def cases(fonts, bundled):
    edges = [0x41, 0xB3, 0xBF, 0xC0, 0xC4, 0xDF, 0xE0]  # around the line-drawing codes C0h-DFh
    ega_cut = os.path.join(os.path.dirname(bundled), "VGA437E.FNT")
    machines = ("vgaonly, svga_s3, svga_et3000, svga_et4000, svga_paradise, vesa_nolfb, vesa_oldvbe, ega, cga, "
                "tandy, pcjr, hercules")
    return [
        Case("unknown machine", ["--machine", "vga"], 100, stderr=[f"known machines: {machines}"]),
        Case("font and test font", [fonts["KNOWN.FNT"], "--test-font"], 100),
        Case("a command line the batch file would take", ["--args", "A>B"], 100, stderr=["cannot hold % < > or |"]),
        Case("no such font file", [os.path.join(fonts["dir"], "NONE.FNT")], 101),
        Case("known font on a VGA", [fonts["KNOWN.FNT"]], 0,
             ["DOSBox (vgaonly): C:\\>GLYPHSET KNOWN.FNT", 'EGA font "KNOWN.FNT" loaded & activated.',
              "exit status: 0", "read back from the adapter: character generator block 0 holds the font"],
             font=fonts["KNOWN.FNT"], picture=vga(edges)),
        Case("known font on an EGA", [fonts["KNOWN.FNT"], "--machine", "ega"], 0,
             ["exit status: 0"], font=fonts["KNOWN.FNT"], picture=ega(edges)),
        Case("test font", ["--test-font"], 0, ['EGA font "TEST.FNT" loaded & activated.'],
             font="test", picture=vga([0x00, 0x41, 0xFF])),
        Case("bundled font", [], 0, ['EGA font "VGA437.FNT" loaded & activated.'], font=bundled,
             picture=vga([0x41, 0xB3, 0xC4, 0xC9, 0xDB])),
        # An EGA cut on an EGA: all 256 glyphs whole in the 14 lines it shows.
        Case("the bundled EGA cut on an EGA", [ega_cut, "--machine", "ega"], 0,
             ['EGA font "VGA437E.FNT" loaded & activated.'], font=ega_cut, picture=ega(range(256)), ink_within=14),
        Case("no argument at all", ["--args", ""], 2,
             ["DOSBox (vgaonly): C:\\>GLYPHSET", "Format: GLYPHSET [d:][\\path\\]filename[.ext|.FNT]",
              "exit status: 2"], absent=["<BEL>"]),
        Case("a whole command line, the bell as a mark", ["--args", "MISSING EXTRA"], 4,
             ['"MISSING.FNT" does not exist !', "<BEL>", "exit status: 4"], absent=["\a", "\r"]),
        Case("lower case kept", [fonts["mine.fnt"]], 0, ['EGA font "mine.fnt" loaded & activated.']),
        Case("a name without a dot", [fonts["PLAIN"]], 0,
             ["./try: GLYPHSET adds .FNT to a name without a dot: PLAIN is PLAIN.FNT on the DOS drive",
              "DOSBox (vgaonly): C:\\>GLYPHSET PLAIN\n", 'EGA font "PLAIN.FNT" loaded & activated.'],
             font=fonts["PLAIN"], picture=vga([0x41])),
        Case("not a DOS name", [fonts["long name.font"]], 0,
             ['./try: GLYPHSET would not take the name "long name.font": a space may not stand in a name; it is FONT.FNT on '
              "the DOS drive",
              'EGA font "FONT.FNT" loaded & activated.']),
        Case("a device name", [fonts["con.fnt"]], 0, ["it is FONT.FNT on the DOS drive"]),
        Case("a name a batch file would expand", [fonts["A%1B.FNT"]], 0,
             ['./try: "A%1B.FNT" holds %, which the batch file that runs GLYPHSET cannot pass; '
              "it is FONT.FNT on the DOS drive",
              'EGA font "FONT.FNT" loaded & activated.']),
        Case("the name of a file of ./try", [fonts["out.txt"]], 0,
             ['./try: "out.txt" is the name of one of the run\'s own files; it is FONT.FNT on the DOS drive',
              'EGA font "FONT.FNT" loaded & activated.', "exit status: 0"]),
        Case("no EGA or VGA", ["--machine", "cga"], 1,
             ["Enhanced Graphics Adapter is required !\n<BEL>\nexit status: 1", "no picture: a cga machine has no EGA or VGA"]),
    ]


# Names that GLYPHSET's own rule takes are typed as they are; those it
# refuses, and those that the batch file or DOSBox cannot pass, become
# FONT.FNT with the reason.
NAMES = [
    # (file name, what ./try types, its note or None, the name GLYPHSET reports)
    ("A.FNT", "FONT.FNT", 'GLYPHSET would not take the name "A.FNT": a dot may not be a name\'s first or second character',
     "FONT.FNT"),
    ("a.fnt", "FONT.FNT", 'GLYPHSET would not take the name "a.fnt": a dot may not be a name\'s first or second character',
     "FONT.FNT"),
    ("X", "X", "GLYPHSET adds .FNT to a name without a dot: X is X.FNT on the DOS drive", "X.FNT"),
    ("FONT~1.FNT", "FONT.FNT", 'GLYPHSET would not take the name "FONT~1.FNT": "~" may not stand in a name', "FONT.FNT"),
    ("ab.", "ab.", None, "ab."),
    ("A&B{}'.F@", "A&B{}'.F@", None, "A&B{}'.F@"),
    ("ABCDEFGHIJ.X", "ABCDEFGHIJ.X", "DOS reads the first 8 characters of ABCDEFGHIJ.X: it is ABCDEFGH.X",
     "ABCDEFGHIJ.X"),
    ("ABCDEFGHIJK.X", "FONT.FNT", 'GLYPHSET would not take the name "ABCDEFGHIJK.X": a name with a dot may be at most 12 '
     "characters long, dots included", "FONT.FNT"),
    ("AB.C.D", "FONT.FNT", 'DOSBox cannot open a file whose name has two dots, as "AB.C.D"', "FONT.FNT"),
    ("C:XY.FNT", "FONT.FNT", '"C:XY.FNT" would name a folder or a drive on DOS', "FONT.FNT"),
    ("A<B.FNT", "FONT.FNT", '"A<B.FNT" holds <, which the batch file that runs GLYPHSET cannot pass', "FONT.FNT"),
    ("A|B.FNT", "FONT.FNT", '"A|B.FNT" holds |, which the batch file that runs GLYPHSET cannot pass', "FONT.FNT"),
    ("EMMXXXX0", "FONT.FNT", 'GLYPHSET would not take the name "EMMXXXX0": EMMXXXX0 is a DOS device, which DOS opens in '
     "place of a file", "FONT.FNT"),
]


def name_cases(fonts):
    return [Case(f"the name {name!r}", [fonts[name]], 0,
                 [f"DOSBox (vgaonly): C:\\>GLYPHSET {typed}\n", f'EGA font "{reported}" loaded & activated.',
                  "holds the font"] + ([f"./try: {note}"] if note else []),
                 absent=[] if note else ["on the DOS drive"])
            for name, typed, note, reported in NAMES]


def small_hex_font(glyphs):
    """What SMALL.HEX converts to: its glyphs of U+0020-U+007E, at the same
    codes in CP437, and no others (its U+007F-U+008A are not in CP437)."""
    return b"".join(glyphs[c * 16:c * 16 + 16] if 0x20 <= c <= 0x7E else bytes(16) for c in range(256))


def small_hex(glyphs):
    """A Unifont hex of exactly 4,096 bytes: 107 glyphs and 30 blank lines."""
    lines = b"".join(b"%04X:%s\n" % (c, glyphs[c * 16:c * 16 + 16].hex().upper().encode()) for c in range(32, 139))
    return lines + b"\n" * (4096 - len(lines))


def conversion_cases(fonts, build):
    known = known_font()
    has_for = b"--for" in subprocess.run([os.path.join(build, "glyphset-font"), "convert", "--help"],
                                         capture_output=True, check=False).stdout
    no_for = None if has_for else "glyphset-font convert --help lists no --for (it comes with the fonts' branch)"
    converting = "is not a GLYPHSET font: converting it with glyphset-font convert"
    edges = [0x41, 0xB3, 0xBF, 0xC0, 0xC4, 0xDF, 0xE0]
    return [
        Case("a gzipped PSF, laid out in CP866", [fonts["cyr.psf.gz"], "--codepage", "cp866"], 0,
             [f"cyr.psf.gz {converting} --codepage 866", 'EGA font "cyr.FNT" loaded & activated.',
              "holds the font", "sample text: code page 866 (Cyrillic)"],
             absent=["does not take the name", "CONVERTD.FNT", "converted.fnt"], font=known,
             picture=vga([0x41, 0x80, 0xE0]),
             script=("cp866", ("CYRILLIC",), 20)),
        # Its glyphs are inked over all 16 lines: the EGA shows lines 0-13 of the VGA placement.
        Case("--machine ega with a font inked over 16 lines",
             [fonts["cyr.psf.gz"], "--machine", "ega", "--codepage", "866"], 0,
             [f"cyr.psf.gz {converting} --codepage 866 --for ega\n",
              "./try: for an EGA, glyphset-font --for ega refuses it (glyphs are inked over 16 lines, more than the "
              "14 that an EGA shows): converted with the VGA placement, and the EGA shows lines 0-13 of each glyph\n",
              'EGA font "cyr.FNT" loaded & activated.', "holds the font"],
             font=known, picture=ega(edges)),
        Case("--for ega keeps its refusal", [fonts["cyr.psf.gz"], "--machine", "ega", "--for", "ega"], 101,
             stderr=["glyphset-font knows the format of", "DOSBox is not started"], boots=False,
             last_line=f"./try: glyphset-font: {fonts['cyr.psf.gz']}: glyphs are inked over 16 lines"),
        Case("a .psf.gz cut short", [fonts["cut.psf.gz"]], 101, boots=False,
             last_line=f"./try: glyphset-font: {fonts['cut.psf.gz']}: gzip data is truncated"),
        Case("a PSF of exactly 4,096 bytes is converted", [fonts["P254.PSF"]], 0,
             [f"P254.PSF {converting}", "codes have no glyph: FEh FFh", 'EGA font "P254.FNT" loaded & activated.',
              "holds the font", "sample text: code page 437 (US)"],
             font=known, picture=vga([0x00, 0x41, 0xC0, 0xFD])),
        Case("a raw font that starts like gzip goes as it is", [fonts["GZLIKE.FNT"]], 0,
             ['EGA font "GZLIKE.FNT" loaded & activated.', "holds the font"],
             font=fonts["GZLIKE.FNT"], picture=vga([0x00, 0x41])),
        # glyphset-font identify says so; nothing is converted.
        Case("a file of no known format goes to GLYPHSET unchanged", [fonts["JUNK.BIN"]], 5,
             [f"./try: glyphset-font: {fonts['JUNK.BIN']}: not a font of a known format\n",
              "JUNK.BIN is not a font of a format glyphset-font knows: ./try passes the file to GLYPHSET unchanged",
              "\"JUNK.BIN\" doesn't appear to be a font file !"], absent=[converting]),
        # Files of a GLYPHSET font's size, or of formats without a short
        # magic number, that glyphset-font identify names.
        Case("a Unifont hex of 4,096 bytes is converted", [fonts["SMALL.HEX"]], 0,
             [f"SMALL.HEX {converting}", 'EGA font "SMALL.FNT" loaded & activated.', "holds the font"],
             font=small_hex_font(known), picture=vga([0x00, 0x41, 0x7E, 0x80])),
        Case("a BDF is converted", [fonts["KNOWN.BDF"]], 0,
             [f"KNOWN.BDF {converting}", 'EGA font "KNOWN.FNT" loaded & activated.', "holds the font"],
             font=known, picture=vga(edges)),
        Case("a CPI is converted", [fonts["KNOWN.CPI"]], 0,
             [f"KNOWN.CPI {converting}", 'EGA font "KNOWN.FNT" loaded & activated.', "holds the font"],
             font=ega_inked(known), picture=vga(edges)),
        Case("a PCF of Debian's is converted", [fonts["X8X16.PCF"]], 0,
             [f"X8X16.PCF {converting}", 'EGA font "X8X16.FNT" loaded & activated.', "holds the font",
              "exit status: 0"]),
        Case("--machine ega converts with --for ega", [fonts["ega.psf.gz"], "--machine", "ega", "--codepage", "866"],
             0, [f"ega.psf.gz {converting} --codepage 866 --for ega", 'EGA font "ega.FNT" loaded & activated.',
                 "exit status: 0"], skip=no_for),
        Case("--for with a GLYPHSET font", [fonts["KNOWN.FNT"], "--for", "ega"], 0,
             ["./try: --for only changes a font that ./try converts"]),
        Case("--codepage names a raw font's code page", [fonts["KNOWN.FNT"], "--codepage", "866"], 0,
             ["sample text: code page 866 (Cyrillic)"], font=known, picture=vga([0x41]),
             script=("cp866", ("CYRILLIC",), 20)),
        Case("a font of unknown code page", [fonts["KNOWN.FNT"]], 0,
             ["./try: the sample text is in code page 437: the font's code page is not known"],
             font=known, picture=vga([0x41]), script=("cp437", ("LATIN", "WITH"), 4)),
        Case("a code page ./try does not know", [fonts["KNOWN.FNT"], "--codepage", "1251"], 100,
             stderr=["'1251' is not a code page ./try knows: 437, 737, 775, 850, 852, 855, 857, 858, 860, 861, "
                     "862, 863, 865, 866, 869, 1125"],
             boots=False),
    ]


def bundled_cases(fonts_dir):
    """The bundled fonts say their code page in their name."""
    cyrillic = sorted(glob.glob(os.path.join(fonts_dir, "*866.FNT")))[0]
    ukrainian, hebrew = (os.path.join(fonts_dir, name) for name in ("VGA1125.FNT", "TER862.FNT"))
    return [Case("a bundled CP866 font", [cyrillic], 0, ["sample text: code page 866 (Cyrillic)"],
                 font=cyrillic, picture=vga([0x41, 0x80]), script=("cp866", ("CYRILLIC",), 20)),
            Case("a bundled font of a four-digit code page", [ukrainian], 0,
                 ["sample text: code page 1125 (Ukrainian)"], font=ukrainian, picture=vga([0x41, 0xF2]),
                 script=("cp1125", ("CYRILLIC",), 20)),
            Case("a bundled Hebrew font", [hebrew], 0, ["sample text: code page 862 (Hebrew)"], font=hebrew,
                 picture=vga([0x41, 0x80]), script=("cp862", ("HEBREW",), 20))]


def edge_cases(fonts, busy_port):
    statuses = [f"  {s}  " for s in range(100, 108)]
    return [
        Case("help", ["--help"], 0, ["usage: ./try", "--web", "--port N", "--codepage CP", "--for vga|ega"]
             + statuses, boots=False),
        Case("-h", ["-h"], 0, ["usage: ./try"], boots=False),
        # The build: a line that says what it makes and how long a first
        # build takes, then its lines of work, at once on a first build,
        # with the first line of work on a later one, not at all when there
        # is nothing to make; a failed build shows its whole log.
        Case("a first build that fails", [], 105,
             [f"{BUILDING} in ", f"{FIRST_BUILD}\n[ 40%] Building CXX object app/main.cpp.o\n"],
             absent=["Built target", "Performing", "Configuring"],
             stderr=["-- Configuring done\n[  5%] Built target", "./try: the build failed"], boots=False,
             fake_build=(False, 1, True)),
        Case("a later build with work to do", [], 101, [f"{FIRST_BUILD}\n[ 40%] Building CXX object app/main.cpp.o\n"],
             absent=["Built target"], boots=False, fake_build=(True, 0, True)),
        Case("a later build with nothing to make", [], 101, absent=["building", "Built target", "%]"], boots=False,
             fake_build=(True, 0, False)),
        # The build's jobs follow the processors ./try may use.
        Case("a build on one processor", [], 105, stderr=["cmake --build ", " -j 1 --target "], boots=False,
             fake_build=(False, 1, True), cpus=1),
        Case("machine in capitals", [fonts["KNOWN.FNT"], "--machine", "EGA"], 0, ["DOSBox (ega)"],
             font=fonts["KNOWN.FNT"], picture=ega([0x41])),
        Case("a FIFO", [fonts["FIFO"]], 101, stderr=["./try: " + fonts["FIFO"] + ": not a regular file"], boots=False),
        Case("a folder", [fonts["dir"]], 101, stderr=["not a regular file"], boots=False),
        Case("a picture in no folder", [fonts["KNOWN.FNT"], "--picture", "/no/such/dir/x.png"], 103,
             stderr=["./try: --picture /no/such/dir/x.png: no such folder /no/such/dir"], boots=False),
        Case("a picture path that holds another file", [fonts["KNOWN.FNT"], "--picture", fonts["out.txt"]], 103,
             stderr=["not a PNG picture, which ./try would write over"], boots=False),
        Case("an earlier picture where none is drawn", ["--machine", "cga"], 1,
             ["no picture: a cga machine", "was an earlier run's picture: removed"], stale_picture=True),
        Case("--port without --web", ["--port", "1"], 100, stderr=["./try: --port goes with --web"], boots=False),
        Case("--web with a font", ["--web", fonts["KNOWN.FNT"]], 100,
             stderr=["--web takes only --port and --machine, not FONT"], boots=False),
        Case("--web on a machine the page lacks", ["--web", "--machine", "cga"], 100,
             stderr=["the page offers vgaonly and ega"], boots=False),
        Case("--web on an EGA, the port in use", ["--machine", "ega", "--web", "--port", str(busy_port)], 106,
             ["./try: the page opens with a VGA; choose EGA on the page"],
             stderr=[f"port {busy_port}", "choose another with --port"], boots=False),
    ]


# A temporary folder that ./try cannot use ends it before DOSBox starts,
# with one line and a status of its own, and leaves nothing in it.
NO_ROOM = 107
ROOM_LINE = "./try: the temporary folder {} cannot hold the DOS drive: {}\n"
SMALL_ROOM = "less than 1024 KiB free, which the DOS drive needs"


@contextlib.contextmanager
def unusable_tmpdirs(work):
    """{name: (folder, what ./try says of it, or None when it cannot be
    made here)}: tiny tmpfs mounts as root (full, nearly full, read-only),
    a folder without write permission as another user."""
    made, mounted = {}, []
    root = os.geteuid() == 0
    try:
        for name, options, say in (("full", "size=64k", SMALL_ROOM), ("small", "size=512k", SMALL_ROOM),
                                   ("read-only", "ro,size=64k", "Read-only file system")):
            folder = os.path.join(work, f"tmp-{name}")
            os.mkdir(folder)
            if root and subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", folder],
                                       capture_output=True, check=False).returncode == 0:
                mounted.append(folder)
                made[name] = (folder, say)
            else:
                made[name] = (folder, None)
        filler = os.path.join(made["full"][0], "filler")
        if made["full"][1]:
            with open(filler, "wb", buffering=0) as f:
                try:
                    while True:
                        f.write(bytes(4096))
                except OSError:
                    pass  # full
        locked = os.path.join(work, "tmp-locked")
        os.mkdir(locked, 0o555)
        made["no write permission"] = (locked, None if root else "Permission denied")
        yield made
    finally:
        for folder in mounted:
            subprocess.run(["umount", folder], check=False)


def tmpdir_cases(tmpdirs):
    return [Case(f"a $TMPDIR {name}", [], NO_ROOM, boots=False, tmpdir=folder,
                 whole_stderr=ROOM_LINE.format(folder, say) if say else None,
                 skip=None if say else "it cannot be made by this user")
            for name, (folder, say) in tmpdirs.items()]


def left_in(folder):
    return [name for name in os.listdir(folder) if name != "filler"] if os.path.isdir(folder) else []


def check_picture(path, picture, font):
    failures = []
    image = Image.open(path).convert("RGB")
    if image.size != picture.size:
        return [f"picture is {image.size}, want {picture.size}"]
    for row, column, code, ink, paper in picture.cells:
        for line in range(picture.cell_height):
            bits = font[code * 16 + line]
            for dot in range(picture.cell_width):
                # A VGA's ninth dot repeats the eighth for the line-drawing codes.
                set_ = bits & (0x80 >> dot) if dot < 8 else 0xC0 <= code <= 0xDF and bits & 1
                want = ink if set_ else paper
                got = image.getpixel((column * picture.cell_width + dot, row * picture.cell_height + line))
                if got != want:
                    failures.append(f"code {code:02X}h line {line} dot {dot}: {got}, want {want}")
                    break
    return failures[:5]


def sample_text(path, picture, font, codec):
    """The text below the table of all codes, read back from the picture:
    each cell's dots matched against the font's glyphs in the text's white
    on blue."""
    image = Image.open(path).convert("RGB")
    rows, columns = picture.size[1] // picture.cell_height, picture.size[0] // picture.cell_width
    glyphs = {font[c * 16:c * 16 + picture.cell_height]: c for c in range(255, -1, -1)}
    glyphs[bytes(picture.cell_height)] = 0x20  # a blank cell reads as a space
    codes = []
    for row in range(code_cell(255)[0] + 1, rows):
        for column in range(columns):
            lines = bytes(sum(0x80 >> dot for dot in range(8)
                              if image.getpixel((column * picture.cell_width + dot,
                                                 row * picture.cell_height + line)) == WHITE)
                          for line in range(picture.cell_height))
            codes.append(glyphs.get(lines, 0x20))
    return bytes(codes).decode(codec)


def letters(text, words):
    return sum(1 for c in text if all(w in unicodedata.name(c, "") for w in words))


# A stand-in for cmake: configuring says nothing of note; building prints
# a line of real work among the lines that every build prints, and ends
# with the status the case asks for.
FAKE_CMAKE = """#!/bin/sh
case " $* " in
  *" --build "*) printf '%s\\n' "[  5%] Built target glyphset_name_rule" \\
      "[ 10%] Performing build step for 'glyphset_font_optimised'" {work}
    echo "cmake $*"
    {ending} ;;
  *) echo "-- Configuring done" ;;
esac
"""
# A compiler that never ends, for a build that is interrupted; its command
# line names the stand-in cmake, so that the test sees whether it still runs.
HUNG_COMPILER = "sh -c 'sleep 120; :' \"$0.compiler\""


def fake_build(work, k, configured, status, works):
    """A build folder for case `k` (with a CMakeCache.txt and a Makefile when `configured`)
    and an environment whose cmake is FAKE_CMAKE, which compiles a file
    when it `works` and ends with `status` (None: never): (its
    GLYPHSET.COM's and its bundled font's paths, the environment). The
    folder holds no font, so ./try ends with 101 after a build that
    succeeds."""
    build, bin_dir = os.path.join(work, f"build{k}"), os.path.join(work, f"bin{k}")
    os.makedirs(build)
    os.makedirs(bin_dir)
    if configured:
        for made in ("CMakeCache.txt", "Makefile"):
            open(os.path.join(build, made), "w").close()
    cmake = os.path.join(bin_dir, "cmake")
    with open(cmake, "w") as f:
        f.write(FAKE_CMAKE.format(ending=HUNG_COMPILER if status is None else f"exit {status}",
                                  work='"[ 40%] Building CXX object app/main.cpp.o"' if works else ""))
    os.chmod(cmake, 0o755)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    env.pop("CMAKE_BUILD_PARALLEL_LEVEL", None)
    return os.path.join(build, "GLYPHSET.COM"), os.path.join(build, "fonts", "VGA437.FNT"), env


def try_command(k, case, args, work):
    """(the command line, the environment) that run `case` with its picture
    at `work`/case`k`.png."""
    out = os.path.join(work, f"case{k}.png")
    com, default_font, env, build = args.com, args.default_font, None, ["--no-build"]
    if case.fake_build:
        (com, default_font, env), build = fake_build(work, k, *case.fake_build), []
    argv = [sys.executable, args.try_py, "--com", com, "--helpers", args.helpers, "--renderer", args.renderer,
            "--default-font", default_font, *build] + ([] if "--web" in case.argv else ["--picture", out])
    return argv + case.argv, env


def run_case(k, case, args, work):
    out = os.path.join(work, f"case{k}.png")
    if case.stale_picture:
        Image.new("RGB", (1, 1)).save(out)
    argv, env = try_command(k, case, args, work)
    if case.tmpdir:
        env = dict(env or os.environ, TMPDIR=case.tmpdir)
    if case.cpus:
        argv = ["taskset", "-c", ",".join(map(str, sorted(os.sched_getaffinity(0))[:case.cpus]))] + argv
    try:
        run = subprocess.run(argv, capture_output=True, timeout=180, check=False, env=env)
    except subprocess.TimeoutExpired:
        return [f"{case.name}: still running after 180 s"]
    stdout, stderr = run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")
    failures = check_output(case, run.returncode, stdout, stderr)
    failures += check_files(case, stdout, out)
    if case.tmpdir and left_in(case.tmpdir):
        failures.append(f"left in $TMPDIR: {left_in(case.tmpdir)}")
    if failures:
        failures = [f"{case.name}: {f}" for f in failures] + [f"  stdout: {stdout!r}", f"  stderr: {stderr!r}"]
    return failures


def check_output(case, status, stdout, stderr):
    failures = []
    if status != case.status:
        failures.append(f"status {status}, want {case.status}")
    for want in case.stdout:
        if want not in stdout:
            failures.append(f"no {want!r} in its output")
    for unwanted in case.absent:
        if unwanted in stdout:
            failures.append(f"{unwanted!r} in its output")
    for want in case.stderr:
        if want not in stderr:
            failures.append(f"no {want!r} on stderr")
    if case.whole_stderr is not None and stderr != case.whole_stderr:
        failures.append(f"stderr is not {case.whole_stderr!r}")
    if case.last_line and case.last_line not in (stderr.splitlines() or [""])[-1]:
        failures.append(f"the last line on stderr does not hold {case.last_line!r}")
    # Every message names the program; the usage lines come before one. A
    # failed build shows its own log.
    for line in stderr.splitlines() if not case.fake_build else []:
        if line and not line.startswith(("./try", "usage: ", " ")):
            failures.append(f"a message without ./try: {line!r}")
    if not case.boots and "DOSBox (" in stdout:
        failures.append("DOSBox was started")
    return failures


def check_files(case, stdout, out):
    """The picture at `out`, as `case` wants it."""
    failures = []
    if case.stale_picture and os.path.exists(out):
        failures.append("the earlier picture is still there")
    if case.picture:
        if f"picture: {out}" not in stdout:
            failures.append("the picture's path is not printed")
        if not os.path.exists(out):
            failures.append("no picture")
        else:
            font = case.font if isinstance(case.font, bytes) else \
                test_font() if case.font == "test" else open(case.font, "rb").read()
            failures += check_picture(out, case.picture, font)
            if case.script:
                codec, words, least = case.script
                text = sample_text(out, case.picture, font, codec)
                if letters(text, words) < least:
                    failures.append(f"fewer than {least} {' '.join(words)} letters in the sample text: {text!r}")
            if case.ink_within:
                failures += [f"ink in line {line} of code {code:02X}h" for code in range(256)
                             for line in range(case.ink_within, 16) if font[code * 16 + line]][:5]
    return failures


@dataclass
class SignalCase:
    name: str
    signum: int             # ./try must end by it, as a shell shows 128 + its number
    stderr: list            # every line ./try writes on stderr
    during_build: bool = False  # False: while DOSBox runs


# A terminal's Ctrl-C reaches every process of the foreground group, DOSBox
# too (the build runs in a session of its own); `kill` sends SIGTERM to
# ./try alone; `./try | head -1` closes the pipe after one line, and ./try
# meets it when it next writes.
SIGNAL_CASES = [
    SignalCase("Ctrl-C while DOSBox runs", signal.SIGINT, ["./try: interrupted"]),
    SignalCase("SIGTERM while DOSBox runs", signal.SIGTERM, ["./try: terminated"]),
    SignalCase("a pipe closed after the first line", signal.SIGPIPE, []),
    SignalCase("Ctrl-C while the build runs", signal.SIGINT, ["./try: interrupted"], during_build=True),
]


def pids_naming(text, program=""):
    """The processes (of `program`) whose command line holds `text`: a
    folder of this case's own."""
    pids = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                argv = f.read().split(b"\0")
        except OSError:
            continue
        if program in os.path.basename(argv[0].decode(errors="replace")) and text.encode() in b" ".join(argv):
            pids.append(int(pid))
    return pids


def stop_try(case, proc, started):
    """Sends `case`'s signal to ./try (`proc`) once `started` names a
    process, or closes its output after the first line; returns (./try's
    stderr, whether it was stopped at the moment the case wants)."""
    in_time = True
    if case.signum == signal.SIGPIPE:
        proc.stdout.readline()
        proc.stdout.close()
        proc.stdout = None  # communicate() reads stderr alone
    else:
        deadline = time.monotonic() + 60
        while not started() and time.monotonic() < deadline and proc.poll() is None:
            time.sleep(0.02)
        in_time = bool(started())
        if case.signum == signal.SIGINT:
            os.killpg(proc.pid, signal.SIGINT)
        else:
            os.kill(proc.pid, case.signum)
    return proc.communicate(timeout=120)[1].decode("utf-8", "replace"), in_time


def run_signal_case(k, case, args, work):
    """./try stopped by `case`: it ends by the signal, says what the case
    wants, and leaves no temporary folder, no DOSBox and no build behind."""
    tmp = os.path.join(work, f"tmp{k}")
    os.mkdir(tmp)
    com, default_font, env, build = args.com, args.default_font, os.environ, ["--no-build"]
    if case.during_build:
        (com, default_font, env), build = fake_build(work, f"s{k}", True, None, True), []
    argv = [sys.executable, args.try_py, "--com", com, "--helpers", args.helpers, "--renderer", args.renderer,
            "--default-font", default_font, *build, "--picture", os.path.join(work, f"signal{k}.png")]
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=dict(env, TMPDIR=tmp),
                            start_new_session=True)
    # What this case started: DOSBox, by its configuration under `tmp`, or
    # the stand-in cmake and its compiler, which is the last to start.
    cmake = os.path.join(work, f"bins{k}", "cmake")
    ours = (lambda: pids_naming(cmake)) if case.during_build else (lambda: pids_naming(tmp, "dosbox"))
    failures = []
    try:
        started = (lambda: pids_naming(cmake + ".compiler")) if case.during_build else ours
        stderr, in_time = stop_try(case, proc, started)
        if not in_time:
            failures.append("the signal came before the build or DOSBox was running")
        if proc.returncode != -case.signum:
            failures.append(f"status {proc.returncode}, want {-case.signum} (ended by {case.signum.name})")
        if stderr.splitlines() != case.stderr:
            failures.append(f"stderr {stderr!r}, want {case.stderr}")
        if os.listdir(tmp):
            failures.append(f"left in $TMPDIR: {os.listdir(tmp)}")
        if ours():
            failures.append("the build is still running" if case.during_build else "a DOSBox is still running")
    except subprocess.TimeoutExpired:
        failures.append("./try did not end")
    finally:
        for pid in ours() + ([proc.pid] if proc.poll() is None else []):
            try:  # the process groups that this case started, and only those
                os.killpg(os.getpgid(pid), signal.SIGKILL)
            except ProcessLookupError:
                pass
        proc.wait()
    return [f"{case.name}: {f}" for f in failures]


def serving(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def run_web_signal_case(signum, args, work):
    """./try --web stopped by Ctrl-C (SIGINT to its whole group, as a
    terminal sends it) or by SIGTERM (to ./try alone): it ends by that
    signal, says so, and its server no longer serves."""
    name = f"--web stopped by {signal.Signals(signum).name}"
    if not os.path.isfile(os.path.join(os.path.dirname(os.path.abspath(args.com)), "web", "index.html")):
        return [], f"{name}: the page is not built"
    argv = [sys.executable, args.try_py, "--com", args.com, "--helpers", args.helpers, "--renderer", args.renderer,
            "--default-font", args.default_font, "--no-build", "--web", "--port", "0"]
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    failures = []
    try:
        first = proc.stdout.readline().decode()
        port = int(first.split("127.0.0.1:")[1].split("/")[0]) if first.startswith("GLYPHSET page: ") else None
        if port is None:
            failures.append(f"it said {first!r}, not where it serves")
        else:  # a page served: the server is in its loop
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=30) as page:
                page.read()
        if signum == signal.SIGINT:
            os.killpg(proc.pid, signum)
        else:
            os.kill(proc.pid, signum)
        _, stderr = proc.communicate(timeout=30)
        words = "interrupted" if signum == signal.SIGINT else "terminated"
        if proc.returncode != -signum:
            failures.append(f"status {proc.returncode}, want {-signum} (ended by {signal.Signals(signum).name})")
        if stderr.decode() != f"./try: {words}\n":
            failures.append(f"stderr {stderr.decode()!r}, want './try: {words}'")
        if port is not None and serving(port):
            failures.append(f"port {port} is still served")
    except subprocess.TimeoutExpired:
        failures.append("./try --web did not end")
    finally:
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    return [f"{name}: {f}" for f in failures], None


def make_fonts(work, build):
    """The files the cases run on, by name, and "dir", their folder."""
    known = known_font()
    fonts = {"dir": work}
    files = {name: known for name in ("KNOWN.FNT", "mine.fnt", "PLAIN", "long name.font", "con.fnt", "out.txt",
                                      "A%1B.FNT", *(n[0] for n in NAMES))}
    files["cyr.psf.gz"] = psf1_with_table(known, "cp866")
    # Ink in lines 0-13 only, as --for ega takes it.
    files["ega.psf.gz"] = psf1_with_table(ega_inked(known), "cp866")
    files["P254.PSF"] = psf2_of_4096_bytes(known)
    files["GZLIKE.FNT"] = b"\x1f\x8b" + known[2:]
    files["JUNK.BIN"] = b"not a font" * 10
    files["cut.psf.gz"] = files["cyr.psf.gz"][:-100]
    files["SMALL.HEX"] = small_hex(known)
    with gzip.open(DEBIAN_PCF) as f:
        files["X8X16.PCF"] = f.read()
    for name, data in files.items():
        fonts[name] = os.path.join(work, name)
        with open(fonts[name], "wb") as f:
            f.write(data)
    fonts["FIFO"] = os.path.join(work, "FIFO")
    os.mkfifo(fonts["FIFO"])
    # The tool's own writers make the BDF of the known font, and the CPI of
    # its lines 0-13 (a CPI holds an EGA cut too).
    fonts["EGA.FNT"] = os.path.join(work, "EGA.FNT")
    with open(fonts["EGA.FNT"], "wb") as f:
        f.write(ega_inked(known))
    for name, source in (("KNOWN.BDF", "KNOWN.FNT"), ("KNOWN.CPI", "EGA.FNT")):
        fonts[name] = os.path.join(work, name)
        subprocess.run([os.path.join(build, "glyphset-font"), "export", fonts[source], fonts[name]],
                       capture_output=True, check=True)
    return fonts


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("--try-py", "--com", "--helpers", "--renderer", "--default-font"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    build = os.path.dirname(os.path.abspath(args.com))

    with tempfile.TemporaryDirectory(prefix="glyphset-try-test-") as work, \
            socket.socket() as busy, unusable_tmpdirs(work) as tmpdirs:  # a port that ./try --web cannot have
        busy.bind(("127.0.0.1", 0))
        busy.listen()
        fonts = make_fonts(work, build)
        all_cases = (cases(fonts, args.default_font) + name_cases(fonts) + conversion_cases(fonts, build)
                     + bundled_cases(os.path.dirname(args.default_font)) + edge_cases(fonts, busy.getsockname()[1])
                     + tmpdir_cases(tmpdirs))
        runnable = [c for c in all_cases if not c.skip]
        with ThreadPoolExecutor(max_workers=8) as pool:
            results = list(pool.map(lambda kc: run_case(*kc, args, work), enumerate(runnable)))
            results += list(pool.map(lambda kc: run_signal_case(*kc, args, work), enumerate(SIGNAL_CASES)))
            web = list(pool.map(lambda s: run_web_signal_case(s, args, work), (signal.SIGINT, signal.SIGTERM)))
    results += [failures for failures, _ in web]
    web_skipped = [why for _, why in web if why]
    failures = [f for r in results for f in r]
    for f in failures:
        print("FAIL", f)
    for case in all_cases:
        if case.skip:
            print(f"skipped: {case.name}: {case.skip}")
    for why in web_skipped:
        print(f"skipped: {why}")
    pictures = sum(1 for c in runnable if c.picture)
    print(f"SUMMARY: ./try: {len(runnable)} cases and {len(SIGNAL_CASES) + len(web) - len(web_skipped)} "
          f"interruptions, {pictures} pictures checked cell by cell, "
          f"{len(all_cases) - len(runnable) + len(web_skipped)} skipped, {sum(1 for r in results if r)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
