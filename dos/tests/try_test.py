#!/usr/bin/env python3
"""Tests of ./try's own path (dos/try.py): its arguments, how it shows
GLYPHSET's output, and try.png. Each DOSBox case boots once; the picture
is read with Pillow and compared, cell by cell, with the glyph bytes of the
font that went in, in mode 3's colours."""

import argparse
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from make_test_font import test_font  # noqa: E402
from screen_sample import code_cell  # noqa: E402

WHITE, BLUE, GREY, BLACK = (255, 255, 255), (0, 0, 170), (170, 170, 170), (0, 0, 0)


def known_font():
    """Every glyph differs, and the eighth dot is set on some lines of each."""
    return bytes((c * 13 + line * 29 + 0x55) & 0xFF for c in range(256) for line in range(16))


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
    font: str | None = None                      # the font whose glyphs the picture must show
    picture: Picture | None = None
    ink_within: int | None = None                # the font's ink must lie in lines 0 to this - 1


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
             ["DOSBox (vgaonly): C:\\>GLYPHSET PLAIN.", 'EGA font "PLAIN." loaded & activated.']),
        Case("not a DOS name", [fonts["long name.font"]], 0,
             ["./try: 'long name.font' is not a DOS file name; it is FONT.FNT on the DOS drive",
              'EGA font "FONT.FNT" loaded & activated.']),
        Case("a device name", [fonts["con.fnt"]], 0, ["it is FONT.FNT on the DOS drive"]),
        Case("a name a batch file would expand", [fonts["A%1B.FNT"]], 0,
             ["./try: 'A%1B.FNT' holds a %, which a batch file would expand; it is FONT.FNT on the DOS drive",
              'EGA font "FONT.FNT" loaded & activated.']),
        Case("the name of a file of ./try", [fonts["out.txt"]], 0,
             ["./try: 'out.txt' is the name of one of ./try's own files; it is FONT.FNT on the DOS drive",
              'EGA font "FONT.FNT" loaded & activated.', "exit status: 0"]),
        Case("no EGA or VGA", ["--machine", "cga"], 1,
             ["Enhanced Graphics Adapter is required !\n<BEL>\nexit status: 1", "no picture: a cga machine has no EGA or VGA"]),
    ]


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


def run_case(k, case, args, work):
    out = os.path.join(work, f"case{k}.png")
    argv = [sys.executable, args.try_py, "--com", args.com, "--helpers", args.helpers, "--renderer", args.renderer,
            "--default-font", args.default_font, "--picture", out] + case.argv
    run = subprocess.run(argv, capture_output=True, timeout=180, check=False)
    stdout, stderr = run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")
    failures = []
    if run.returncode != case.status:
        failures.append(f"status {run.returncode}, want {case.status}")
    for want in case.stdout:
        if want not in stdout:
            failures.append(f"no {want!r} in its output")
    for unwanted in case.absent:
        if unwanted in stdout:
            failures.append(f"{unwanted!r} in its output")
    for want in case.stderr:
        if want not in stderr:
            failures.append(f"no {want!r} on stderr")
    if case.picture:
        if f"picture: {out}" not in stdout:
            failures.append("the picture's path is not printed")
        if not os.path.exists(out):
            failures.append("no picture")
        else:
            font = test_font() if case.font == "test" else open(case.font, "rb").read()
            failures += check_picture(out, case.picture, font)
            if case.ink_within:
                failures += [f"ink in line {line} of code {code:02X}h" for code in range(256)
                             for line in range(case.ink_within, 16) if font[code * 16 + line]][:5]
    if failures:
        failures = [f"{case.name}: {f}" for f in failures] + [f"  stdout: {stdout!r}", f"  stderr: {stderr!r}"]
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("--try-py", "--com", "--helpers", "--renderer", "--default-font"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="glyphset-try-test-") as work:
        fonts = {"dir": work}
        for name in ("KNOWN.FNT", "mine.fnt", "PLAIN", "long name.font", "con.fnt", "out.txt", "A%1B.FNT"):
            fonts[name] = os.path.join(work, name)
            with open(fonts[name], "wb") as f:
                f.write(known_font())
        all_cases = cases(fonts, args.default_font)
        with ThreadPoolExecutor(max_workers=8) as pool:
            results = list(pool.map(lambda kc: run_case(*kc, args, work), enumerate(all_cases)))
    failures = [f for r in results for f in r]
    for f in failures:
        print("FAIL", f)
    pictures = sum(1 for c in all_cases if c.picture)
    print(f"SUMMARY: ./try: {len(all_cases)} cases, {pictures} pictures checked cell by cell, "
          f"{sum(1 for r in results if r)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
