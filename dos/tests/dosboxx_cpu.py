#!/usr/bin/env python3
"""GLYPHSET.COM on every processor that DOSBox-X models: the 8086, 80186
and 286 must refuse it (the refusal, the bell, status 1, the character
generator as it was), the 386, 486 and Pentium MMX must load the font.

DOSBox-X is the one in the npm package `emulators` (dosboxXNode under
Node, through emulator/node_boot.js), with `cputype=` and `core=normal`: each
type behaves as its FLAGS register does, so the program's processor check
runs as on the real chip. One boot per processor runs a short batch: plane
2 read back (PLANE2), GLYPHSET with the shell's own redirection (an EXEC
from a helper hangs on the 8086), the status by an IF ERRORLEVEL ladder,
plane 2 again. Everything is read from the files the batch leaves.

A boot of this DOSBox-X traps now and then (in its DOS_Terminate, after a
program whose output was redirected) and gives nothing back; that is not a
result, so such a boot is booted again, a bounded number of times.
"""

import os
import shutil
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

EMULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "emulator")
sys.path.insert(0, EMULATOR)
sys.path.insert(0, os.path.join(EMULATOR, "..", "test_support"))
from dosbox_run import TIMED_OUT, TRAPPED, glyphs, node_boot, read, status_chain  # noqa: E402
from dosbox_suite import test_arguments  # noqa: E402
from glyphset_output import BANNER, OLD_PROCESSOR  # noqa: E402
FONT_NAME = b"CPU.FNT"
LOADED = BANNER + b'EGA font "' + FONT_NAME + b'" loaded & activated.\r\n'
# Every glyph differs from every other and from the adapter's own font.
FONT = bytes((i * 7 + (i >> 4) * 3 + 93) & 0xFF for i in range(4096))

PROCESSORS = [("8086", False), ("80186", False), ("286", False),
              ("386", True), ("486", True), ("pentium_mmx", True)]
FETCH = ["OUT.TXT", "STATUS.TXT", "BEFORE.BIN", "AFTER.BIN"]
MOST_BOOTS = 16     # a boot traps 1 time in 8 to 2 (under load): 16 in a row is not luck
MOST_TIMEOUTS = 2   # a hang is likelier the program's than the emulator's


def batch():
    lines = ["@echo off", "PLANE2 BEFORE.BIN", f"GLYPHSET {FONT_NAME.decode()} > OUT.TXT"]
    lines += status_chain("STATUS.TXT", "G")
    lines += ["PLANE2 AFTER.BIN", "echo done>DONE.TXT"]
    return ("\r\n".join(lines) + "\r\n").encode()


def run_processor(args, root, cputype):
    """Boots until one boot gives a result. Returns (result drive or None,
    boots, what went wrong)."""
    timeouts = 0
    for attempt in range(1, MOST_BOOTS + 1):
        drive = os.path.join(root, f"{cputype}-{attempt}")
        os.mkdir(drive)
        shutil.copy(args.com, os.path.join(drive, "GLYPHSET.COM"))
        shutil.copy(os.path.join(args.helpers, "PLANE2.COM"), drive)
        with open(os.path.join(drive, FONT_NAME.decode()), "wb") as f:
            f.write(FONT)
        with open(os.path.join(drive, "T.BAT"), "wb") as f:
            f.write(batch())
        status, said = node_boot(args.node, args.emulators, "dosbox-x", cputype, drive, FETCH)
        if status == 0:
            return drive, attempt, None
        if status == TIMED_OUT:
            timeouts += 1
            if timeouts < MOST_TIMEOUTS:
                continue
        if status not in (TRAPPED, TIMED_OUT):
            return None, attempt, f"the boot failed ({status}): {said}"
        if status == TIMED_OUT:
            return None, attempt, f"no result twice: {said}"
    return None, MOST_BOOTS, f"every one of {MOST_BOOTS} boots trapped"


def check(cputype, loads, drive):
    """The failures of one processor's run, and a line that says what it did."""
    output, status = read(drive, "OUT.TXT"), read(drive, "STATUS.TXT")
    before, after = read(drive, "BEFORE.BIN"), read(drive, "AFTER.BIN")
    failures = []
    if before is None or len(before) != 8192 or after is None or len(after) != 8192:
        return [f"{cputype}: no plane 2 read-back"], "no read-back"
    if glyphs(before) == FONT:
        failures.append(f"{cputype}: the adapter held the test font before the run")
    want_output, want_status = (LOADED, 0) if loads else (OLD_PROCESSOR, 1)
    if output != want_output:
        failures.append(f"{cputype}: output {output!r}, want {want_output!r}")
    if status != f"S{want_status}\r\n".encode():
        failures.append(f"{cputype}: status {status!r}, want S{want_status}")
    if loads:
        # Block 0 holds the font; the other 16 bytes of each slot are untouched.
        if glyphs(after) != FONT:
            failures.append(f"{cputype}: block 0 does not hold the font")
        if any(after[c * 32 + 16:c * 32 + 32] != before[c * 32 + 16:c * 32 + 32] for c in range(256)):
            failures.append(f"{cputype}: bytes 16-31 of a slot changed")
        read_back = "font in block 0" if not failures else "wrong"
    else:
        if after != before:
            failures.append(f"{cputype}: the character generator changed")
        read_back = "unchanged" if after == before else "changed"
    shown = status.decode("latin-1").strip() if status else "none"
    return failures, f"{cputype}: status {shown}, {len(output or b'')} output bytes, plane 2 {read_back}"


def main():
    parser = test_arguments(__doc__)
    parser.add_argument("--emulators", required=True, help="the npm package emulators (its folder)")
    parser.add_argument("--node", default=shutil.which("node") or "node")
    args = parser.parse_args()
    if shutil.which(args.node) is None or not os.path.isfile(os.path.join(args.emulators, "dist", "wdosbox-x.wasm")):
        print("skipped: needs node and the npm package emulators (./check installs them)")
        return 0

    started = time.monotonic()
    root = tempfile.mkdtemp(prefix="glyphset-dosboxx-")
    try:
        with ThreadPoolExecutor(max_workers=len(PROCESSORS)) as pool:
            runs = list(pool.map(lambda p: run_processor(args, root, p[0]), PROCESSORS))
        failures, boots = [], 0
        for (cputype, loads), (drive, attempts, problem) in zip(PROCESSORS, runs):
            boots += attempts
            if drive is None:
                failures.append(f"{cputype}: {problem}")
                continue
            found, line = check(cputype, loads, drive)
            failures += found
            print(f"{line} ({attempts} boot{'s' if attempts > 1 else ''})")
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print("FAIL", f)
    elapsed = time.monotonic() - started
    print(f"DOSBox-X processors: {len(PROCESSORS)} types, {boots} boots, {len(failures)} failures, {elapsed:.1f} s"
          + (f" (drives kept in {root})" if args.keep else ""))
    refused = [c for c, loads in PROCESSORS if not loads]
    loaded = [c for c, loads in PROCESSORS if loads]
    verdict = "failed" if failures else f"{', '.join(refused)} refused; {', '.join(loaded)} loaded the font"
    print(f"SUMMARY: DOSBox-X processors: {verdict} ({boots} boots for {len(PROCESSORS)}, {elapsed:.0f} s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
