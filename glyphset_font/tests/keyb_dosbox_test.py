#!/usr/bin/env python3
"""A CPI that glyphset-font writes, taken by a real consumer: DOSBox's own
KEYB command (KEYB US 850 FONT.CPI) loads it into the adapter, and the
character generator, read back from plane 2 by the shared PLANE2.COM helper,
holds the font's glyphs: its 8x16 font on a VGA, its 8x14 (the EGA cut) on
an EGA. KEYB prints the same line when it falls back to its built-in font,
so only the read-back counts; the glyphs differ from that built-in font at
every code that has ink. A CPI of the 8x16 font alone (a font whose ink
needs all 16 lines) is taken on a VGA, and leaves an EGA its own font. A
CPI of three code pages, written again whole by the tool, gives KEYB the
one it asks for, on a VGA and on an EGA (KEYB CZ 852: DOSBox's US layout
has no code page 852, and takes 437 from its own font)."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "test_support"))
from report import report  # noqa: E402
import cpi_files  # noqa: E402


def font(lines=range(1, 13)):
    """4,096 bytes: every glyph its own, inked in lines 1-12 only, so that the EGA cut keeps it as it is;
    or in `lines`."""
    return bytes(((c * 71 + line * 13 + 5) * 29 >> 3) & 0xFF if line in lines else 0
                 for c in range(256) for line in range(16))


TALL = range(16)  # a font whose ink needs all 16 lines: its CPI holds the 8x16 font alone
PAGES = [(cp, cpi_files.three_sizes(cp, 9)) for cp in (437, 850, 852)]  # a CPI of three code pages


def several_pages(tool, root):
    """The CPI of PAGES as the tool writes it again whole."""
    source, out = os.path.join(root, "PAGES.IN"), os.path.join(root, "PAGES.CPI")
    with open(source, "wb") as f:
        f.write(cpi_files.font_cpi(PAGES))
    done = subprocess.run([tool, "export", source, out], capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(done.stderr)
    with open(out, "rb") as f:
        return f.read()


def boot_with(machine, keyb, args, root, files):
    # A folder of its own for each boot: boot() writes its configuration beside the drive.
    drive = os.path.join(root, machine + "-" + "-".join(keyb.split()[1:]), "C")
    os.makedirs(drive)
    shutil.copy(os.path.join(args.helpers, "PLANE2.COM"), drive)
    for name, data in files.items():
        with open(os.path.join(drive, name), "wb") as f:
            f.write(data)
    with open(os.path.join(drive, "T.BAT"), "wb") as f:
        f.write(b"@echo off\r\n" + keyb.encode() + b" > K.TXT\r\nPLANE2 P.BIN\r\nexit\r\n")
    boot(machine, drive, args.dosbox)
    with open(os.path.join(drive, "P.BIN"), "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--helpers", required=True, help="folder of the DOS helper .COM files (PLANE2.COM)")
    parser.add_argument("--runner", required=True, help="folder of the DOSBox runner, dosbox_run.py (emulator/)")
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox")
    args = parser.parse_args()
    sys.path.insert(0, args.runner)
    global boot, glyphs
    from dosbox_run import boot, glyphs  # noqa: E402

    root = tempfile.mkdtemp(prefix="glyphset-keyb-")
    try:
        files = {}
        for name, cells in (("FONT", font()), ("TALL", font(TALL))):
            fnt, cpi = os.path.join(root, name + ".FNT"), os.path.join(root, name + ".CPI")
            with open(fnt, "wb") as f:
                f.write(cells)
            done = subprocess.run([args.tool, "export", fnt, cpi, "--codepage", "850"], capture_output=True,
                                  text=True)
            if done.returncode != 0:
                print(done.stderr)
                return 1
            with open(cpi, "rb") as f:
                files[name + ".CPI"] = f.read()
        files["PAGES.CPI"] = several_pages(args.tool, root)
        runs = [("vgaonly", "KEYB US 850 FONT.CPI"), ("vgaonly", "KEYB US 850"), ("ega", "KEYB US 850 FONT.CPI"),
                ("vgaonly", "KEYB US 850 TALL.CPI"), ("ega", "KEYB US 850 TALL.CPI"), ("ega", "REM no KEYB"),
                ("vgaonly", "KEYB CZ 852 PAGES.CPI"), ("ega", "KEYB CZ 852 PAGES.CPI"),
                ("vgaonly", "KEYB US 850 PAGES.CPI")]
        with ThreadPoolExecutor(max_workers=len(runs)) as pool:
            vga, built_in, ega, tall_vga, tall_ega, rom, *pages = pool.map(
                lambda run: boot_with(run[0], run[1], args, root, files), runs)
    finally:
        shutil.rmtree(root, ignore_errors=True)

    ours = font()
    failures = []
    if glyphs(vga) != ours:
        failures.append("vgaonly: block 0 does not hold the CPI's 8x16 font")
    if glyphs(ega, 14) != b"".join(ours[c * 16:c * 16 + 14] for c in range(256)):
        failures.append("ega: block 0 does not hold the CPI's 8x14 font")
    theirs = glyphs(built_in)
    same = [c for c in range(1, 256) if theirs[c * 16:c * 16 + 16] == ours[c * 16:c * 16 + 16]]
    if same:
        failures.append(f"the font is DOSBox's own at {len(same)} codes: a fallback would not show")
    # A font whose ink needs all 16 lines: its CPI of the 8x16 font alone is taken on a VGA, and an EGA
    # keeps its own 8x14 font, as the adapter holds it without KEYB.
    if glyphs(tall_vga) != font(TALL):
        failures.append("vgaonly: block 0 does not hold the 8x16 font of the CPI that holds it alone")
    if glyphs(tall_ega, 14) != glyphs(rom, 14):
        failures.append("ega: the CPI of the 8x16 alone did not leave the EGA's own 8x14 font")
    # The code page KEYB asks for, from the CPI of three.
    fonts = {cp: dict(sizes) for cp, sizes in PAGES}
    for (machine, code_page, lines), held in zip((("vgaonly", 852, 16), ("ega", 852, 14), ("vgaonly", 850, 16)),
                                                  pages):
        if glyphs(held, lines) != fonts[code_page][lines]:
            failures.append(f"{machine}: block 0 does not hold the 8x{lines} of code page {code_page} of the CPI of "
                            "three code pages")
    return report(failures, f"SUMMARY: KEYB US 850 took glyphset-font's CPIs: VGA 8x16 and EGA 8x14 read back, "
                            f"and the 8x16 alone on a VGA, with the EGA's own font kept; from a CPI of three code "
                            f"pages, 852's 8x16 and 8x14 and 850's 8x16, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
