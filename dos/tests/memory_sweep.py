#!/usr/bin/env python3
"""GLYPHSET.COM in small memory blocks, in DOSBox.

LEAVE, a resident helper, keeps all conventional memory but N paragraphs,
so that the next program gets a block of exactly N paragraphs. For each N,
one boot runs GLYPHSET without an argument and with a valid font. Each run
must either behave as with plenty of memory, or refuse with status 1 and
its one line and leave the character generator as it was; after each run
DOS's `mem`, which walks the memory chain, must complete. The N swept lie on
both sides of the threshold that the linker map gives, and exactly at it.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

EMULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "emulator")
sys.path.insert(0, EMULATOR)
sys.path.insert(0, os.path.join(EMULATOR, "..", "test_support"))
from dosbox_run import boot, glyphs, read, status_chain  # noqa: E402
from dosbox_suite import FONT_A, test_arguments  # noqa: E402
from glyphset_output import BANNER, NO_MEMORY, USAGE, loaded  # noqa: E402

RUNS = [(b"", 2, USAGE), (b"COURIER", 0, loaded(b"COURIER.FNT"))]


def need_paragraphs(map_file):
    with open(map_file) as f:
        found = re.search(r"0x([0-9a-f]+)\s+need_paragraphs = ", f.read())
    if not found:
        raise SystemExit(f"{map_file} gives no need_paragraphs")
    return int(found.group(1), 16)


def batch(n):
    lines = ["@echo off", "MODE3", "PLANE2 P.BIN", f"LEAVE {n}"]
    for k, (args, _, _) in enumerate(RUNS):
        lines.append("SETERR")
        lines.append("GLYPHSET.COM" + (" " + args.decode() if args else "") + f" > O{k}.TXT")
        lines += status_chain(f"S{k}.TXT", str(k))
        lines += [f"mem > M{k}.TXT", f"PLANE2 P{k}.BIN"]
    lines.append("exit")
    return ("\r\n".join(lines) + "\r\n").encode()


def sweep_point(n, need, args, root):
    """Boots once with N paragraphs left; returns (ran, refused, failures).
    A run that wrote nothing and left SETERR's status 9 (SX) is one that DOS
    did not load."""
    drive = os.path.join(root, str(n), "c")
    os.makedirs(drive)
    shutil.copy(args.com, os.path.join(drive, "GLYPHSET.COM"))
    for helper in ("PLANE2.COM", "MODE3.COM", "LEAVE.COM", "SETERR.COM"):
        shutil.copy(os.path.join(args.helpers, helper), os.path.join(drive, helper))
    with open(os.path.join(drive, "COURIER.FNT"), "wb") as f:
        f.write(FONT_A)
    with open(os.path.join(drive, "T.BAT"), "wb") as f:
        f.write(batch(n))
    try:
        boot("vgaonly", drive, args.dosbox, timeout=60)
    except subprocess.TimeoutExpired:
        return 0, 0, [f"N={n}: DOSBox hung"]

    failures, ran, refused = [], 0, 0
    rom = read(drive, "P.BIN")
    if rom is None or len(rom) != 8192:
        return 0, 0, [f"N={n}: no plane 2 read-back before the runs"]
    for k, (args_, status, output) in enumerate(RUNS):
        label = f"N={n} GLYPHSET {args_.decode() or '(no argument)'}"
        got = (read(drive, f"O{k}.TXT"), read(drive, f"S{k}.TXT"))
        plane = read(drive, f"P{k}.BIN")
        mem = read(drive, f"M{k}.TXT") or b""
        if got in ((NO_MEMORY, b"S1\r\n"), (b"", b"SX\r\n")):
            refused += 1
            if plane != rom:
                failures.append(f"{label}: refused, but the character generator changed")
        elif got == (BANNER + output, f"S{status}\r\n".encode()):
            ran += 1
            want = FONT_A if status == 0 else rom
            if plane is None or (glyphs(plane) != want if status == 0 else plane != rom):
                failures.append(f"{label}: the character generator does not hold what it should")
        else:
            failures.append(f"{label}: output {got[0]!r}, status {got[1]!r}")
        if b"free conventional memory" not in mem:
            failures.append(f"{label}: mem did not complete afterwards")
    # The flip lies exactly at the linker's figure.
    if (ran and n < need) or (refused and n >= need):
        failures.append(f"N={n}: ran {ran}, refused {refused}, with the threshold at {need}")
    return ran, refused, failures


def main():
    parser = test_arguments(__doc__)
    parser.add_argument("--map", required=True, help="its linker map (for need_paragraphs)")
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox")
    args = parser.parse_args()

    need = need_paragraphs(args.map)
    # DOSBox loads a .COM into any block, even one too small for the file
    # itself, so the sweep starts where the file fits.
    smallest = (256 + os.path.getsize(args.com) + 15) // 16
    points = sorted({smallest, smallest + 40, (smallest + need) // 2, need - 2, need - 1, need,
                     need + 1, need + 64, 4095, 4096})
    started = time.monotonic()
    root = tempfile.mkdtemp(prefix="glyphset-memory-")
    try:
        with ThreadPoolExecutor(max_workers=len(points)) as pool:
            results = list(pool.map(lambda n: sweep_point(n, need, args, root), points))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    failures = [f for _, _, fs in results for f in fs]
    for f in failures:
        print("FAIL", f)
    print(f"Memory sweep: {len(points)} blocks from {points[0]} to {points[-1]} paragraphs, "
          f"threshold {need} paragraphs ({need * 16} bytes), "
          f"{sum(r for r, _, _ in results)} runs went on, {sum(r for _, r, _ in results)} refused, "
          f"{len(failures)} failures, {time.monotonic() - started:.1f} s")
    print(f"SUMMARY: memory sweep: {len(points)} blocks, GLYPHSET.COM needs {need * 16} bytes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
