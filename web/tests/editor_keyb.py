#!/usr/bin/env python3
"""The editor's CPI download taken by DOSBox's own KEYB (KEYB US CP FONT.CPI):
on a VGA the character generator, read back from plane 2 by the shared
PLANE2.COM helper, holds the 8x16 font given, and on an EGA the 14 lines of
the EGA cut given. Prints one line a machine; exits 0 when both hold.
Usage: editor_keyb.py CPI CODE_PAGE FONT.FNT EGA_CUT.FNT BUILD SOURCE"""
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def main():
    cpi, code_page, vga_font, ega_font, build, source = sys.argv[1:7]
    sys.path.insert(0, os.path.join(source, "emulator"))
    from dosbox_run import boot, glyphs  # noqa: E402

    root = tempfile.mkdtemp(prefix="glyphset-editor-keyb-")

    def read_back(machine):
        drive = os.path.join(root, machine, "C")
        os.makedirs(drive)
        shutil.copy(os.path.join(build, "dos_helpers", "PLANE2.COM"), drive)
        shutil.copy(cpi, os.path.join(drive, "FONT.CPI"))
        with open(os.path.join(drive, "T.BAT"), "wb") as f:
            f.write(f"@echo off\r\nKEYB US {code_page} FONT.CPI > K.TXT\r\nPLANE2 P.BIN\r\nexit\r\n".encode())
        boot(machine, drive, shutil.which("dosbox") or "dosbox")
        with open(os.path.join(drive, "P.BIN"), "rb") as f:
            return f.read()

    try:
        with ThreadPoolExecutor(max_workers=2) as pool:
            vga, ega = pool.map(read_back, ["vgaonly", "ega"])
    finally:
        shutil.rmtree(root, ignore_errors=True)
    with open(vga_font, "rb") as f:
        want_vga = f.read()
    with open(ega_font, "rb") as f:
        cut = f.read()
    want_ega = b"".join(cut[c * 16:c * 16 + 14] for c in range(256))
    held = {"vga 8x16": glyphs(vga) == want_vga, "ega 8x14": glyphs(ega, 14) == want_ega}
    for what, ok in held.items():
        print(f"{what}: {'the CPI font' if ok else 'NOT the CPI font'}")
    return 0 if all(held.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
