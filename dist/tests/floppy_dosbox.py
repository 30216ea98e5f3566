#!/usr/bin/env python3
"""GLYPHSET.IMG in DOSBox, as a user gets it: mounted as drive A:
(IMGMOUNT A ... -t floppy), GLYPHSET run from A: with each bundled font, the
character generator read back after each; then SETFONT.BAT from A: for each
status it can reach, checking what GLYPHSET said and which branch the batch
took. Status 1 needs an adapter that is neither an EGA nor a VGA: a second
boot, as a CGA. Every line that GLYPHSET writes must stand in the doc."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "emulator"))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "test_support"))
from dosbox_run import boot, glyphs, status_chain  # noqa: E402
from glyphset_output import ADAPTER, BANNER, USAGE, invalid, loaded, missing, not_a_font  # noqa: E402
from report import report  # noqa: E402


def setfont_cases(first_font):
    """(machine, SETFONT argument, what GLYPHSET says after the banner, given
    the name it shows, that name, the branch's line). GLYPHSET.TXT, the doc
    on the floppy, is the file that is not a font."""
    stem = first_font.removesuffix(".FNT").encode()
    return [
        ("vgaonly", stem, loaded, first_font.encode(), b"SETFONT: the font is in use."),
        ("vgaonly", b"NOSUCH", missing, b"NOSUCH.FNT", b"SETFONT: no such font file."),
        ("vgaonly", b"", lambda _: USAGE, b"", b"SETFONT: name a font, for example SETFONT VGA437"),
        ("vgaonly", b"A.FNT", invalid, b"A.FNT", b"SETFONT: that is not a DOS file name."),
        ("vgaonly", b"GLYPHSET.TXT", not_a_font, b"GLYPHSET.TXT",
         b"SETFONT: that file is not a 4,096-byte font."),
        ("cga", stem, lambda _: ADAPTER, b"",
         b"SETFONT: GLYPHSET cannot load a font on this PC (see above)."),
    ]


def batch(machine, fonts, cases):
    """T.BAT for one boot. C: is the host folder with the image and the
    helpers; everything is run from A:, and results go to C:."""
    lines = ["@echo off", "imgmount a C:\\GLYPHSET.IMG -t floppy > C:\\MOUNT.TXT", "A:"]
    if machine == "vgaonly":
        lines += ["C:\\MODE3", "C:\\PLANE2 C:\\ROM.BIN"]
        for k, font in enumerate(fonts):
            lines.append(f"GLYPHSET {font.name} > C:\\O{k}.TXT")
            lines += status_chain(f"C:\\S{k}.TXT", str(k))
            lines += [f"C:\\PLANE2 C:\\P{k}.BIN", "C:\\MODE3"]
    for k, (m, argument, *_) in enumerate(cases):
        if m == machine:
            # COMMAND /C runs the batch to its end inside this line, so its
            # whole output goes to the file.
            lines.append(f"COMMAND /C SETFONT {argument.decode()}".rstrip() + f" > C:\\B{k}.TXT")
            lines += [f"C:\\PLANE2 C:\\Q{k}.BIN", "C:\\MODE3"] if m == "vgaonly" else []
    lines += ["C:", "exit"]
    return ("\r\n".join(lines) + "\r\n").encode()


def read(drive, name):
    path = Path(drive) / name
    return path.read_bytes() if path.exists() else None


def doc_lines(img):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["mcopy", "-n", "-i", str(img), "::GLYPHSET.TXT", out], check=True)
        return [line.strip() for line in (Path(out) / "GLYPHSET.TXT").read_bytes().split(b"\r\n")]


def check(drive, machine, fonts, cases, doc):
    failures = []
    if b"Drive A is mounted" not in (read(drive, "MOUNT.TXT") or b""):
        return [f"{machine}: IMGMOUNT said {read(drive, 'MOUNT.TXT')!r}"]
    rom = read(drive, "ROM.BIN")
    for k, font in enumerate(fonts):
        data = font.read_bytes()
        if glyphs(rom or bytes(8192)) == data:
            failures.append(f"{font.name} is the ROM font: a load would not show")
        said, status, plane = (read(drive, f"{p}{k}.{e}") for p, e in
                               (("O", "TXT"), ("S", "TXT"), ("P", "BIN")))
        if said != BANNER + loaded(font.name.encode()) or status != b"S0\r\n":
            failures.append(f"GLYPHSET {font.name}: said {said!r}, status {status!r}")
        if plane is None or glyphs(plane) != data:
            failures.append(f"GLYPHSET {font.name}: the character generator does not hold it")
    for k, (m, argument, say, name, branch) in enumerate(cases):
        if m != machine:
            continue
        label = f"SETFONT {argument.decode()} on {machine}"
        said = read(drive, f"B{k}.TXT")
        if said != BANNER + say(name) + branch + b"\r\n":
            failures.append(f"{label}: said {said!r}")
        for line in say(b"NAME").split(b"\r\n"):
            if line.strip(b"\x07") and not any(line.strip(b"\x07") in d for d in doc):
                failures.append(f"{label}: the doc has no line {line!r}")
        if machine == "vgaonly":
            plane = read(drive, f"Q{k}.BIN")
            font = fonts[0].read_bytes() if say is loaded else glyphs(rom or b"")
            if plane is None or glyphs(plane) != font:
                failures.append(f"{label}: the character generator holds the wrong glyphs")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--img", type=Path, required=True)
    parser.add_argument("--helpers", type=Path, required=True)
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox")
    parser.add_argument("--font", type=Path, action="append", required=True)
    args = parser.parse_args()
    cases = setfont_cases(args.font[0].name)
    fonts = args.font

    root = tempfile.mkdtemp(prefix="glyphset-floppy-")
    try:
        def run(machine):
            drive = os.path.join(root, machine)
            os.mkdir(drive)
            shutil.copy(args.img, os.path.join(drive, "GLYPHSET.IMG"))
            for helper in ("PLANE2.COM", "MODE3.COM"):
                shutil.copy(args.helpers / helper, os.path.join(drive, helper))
            with open(os.path.join(drive, "T.BAT"), "wb") as f:
                f.write(batch(machine, fonts, cases))
            boot(machine, drive, args.dosbox)
            return drive

        with ThreadPoolExecutor() as pool:
            drives = dict(zip(("vgaonly", "cga"), pool.map(run, ("vgaonly", "cga"))))
        doc = doc_lines(args.img)
        failures = check(drives["vgaonly"], "vgaonly", fonts, cases, doc)
        failures += check(drives["cga"], "cga", [], cases, doc)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return report(failures, f"floppy in DOSBox: {len(fonts)} fonts loaded from A:, {len(cases)} SETFONT runs, "
                            f"{len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
