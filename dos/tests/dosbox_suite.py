#!/usr/bin/env python3
"""End-to-end tests of GLYPHSET.COM in DOSBox.

One headless boot per machine type runs every case of that machine from a
generated batch file. Each case writes GLYPHSET's output, its exit status
and, where the adapter allows, a read-back of character generator plane 2
to files on the mounted drive; this script then compares them byte for byte.
DOSBox's own exit code says nothing, so everything is read from those files.
"""

import argparse
import os
import shutil
import struct
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

EMULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "emulator")
sys.path.insert(0, EMULATOR)
sys.path.insert(0, os.path.join(EMULATOR, "..", "test_support"))
from dosbox_run import boot, glyphs, read, status_chain  # noqa: E402
from glyphset_output import ADAPTER, BANNER, USAGE, invalid, loaded, missing, not_a_font  # noqa: E402

def test_arguments(description):
    """The command line of a test that runs GLYPHSET.COM in an emulator:
    the program, the helpers' folder, and --keep."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--com", required=True, help="GLYPHSET.COM to test")
    parser.add_argument("--helpers", required=True, help="folder of the helper .COM files")
    parser.add_argument("--keep", action="store_true", help="keep the drives for inspection")
    return parser


def font(seed):
    """4,096 bytes in which every glyph differs from every other."""
    return bytes((i * 7 + (i >> 4) * seed + seed * 31) & 0xFF for i in range(4096))


FONT_A, FONT_B, FONT_C, FONT_D = font(3), font(5), font(11), font(13)


@dataclass
class Case:
    args: bytes                      # the command tail after GLYPHSET.COM
    status: int
    output: bytes                    # what follows the banner
    plane: bytes | None = None       # font expected in block 0; None: as before the run
    service: str | None = None       # the stand-in's answer mode for this case
    check: object = None             # a further check of the stand-in's record
    table: str = "X"                 # E: the stand-in hides modes 10h-13h from AH=1Bh;
                                     # M: and answers AX=1A00h as an MCGA
    tail: bytes | None = None        # a raw PSP tail (length byte, text), run through RUNTAIL


def failure_cases():
    shell_longest = b"A" * 125       # DOSBox's shell passes no more
    full_tail = b"A" * 127           # a full tail leaves no room for the CR
    stray = b" ABC\x01DEF" + b"X" * 118  # a length byte above 127 is not believed
    return [
        Case(b"", 2, USAGE),
        Case(b"A.FNT", 3, invalid(b"A.FNT")),
        Case(b"\\FONTS\\X", 3, invalid(b"\\FONTS\\X")),
        Case(b'"A B"', 3, invalid(b"A B")),
        Case(b"AB\xe1", 3, invalid(b"AB\xe1")),
        Case(b"AB\x1b", 3, invalid(b"AB\x1b")),
        Case(shell_longest, 3, invalid(shell_longest)),
        Case(b"", 3, invalid(full_tail), tail=bytes([127]) + full_tail),
        Case(b"", 3, invalid(stray[1:]), tail=bytes([255]) + stray),
        Case(b"MISSING", 4, missing(b"MISSING.FNT")),
        Case(b"NODIR\\X", 4, missing(b"NODIR\\X.FNT")),
        Case(b"DIRFNT", 4, missing(b"DIRFNT.FNT")),
        Case(b"EMPTY", 5, not_a_font(b"EMPTY.FNT")),
        Case(b"S4095", 5, not_a_font(b"S4095.FNT")),
        Case(b"S4097.BIN", 5, not_a_font(b"S4097.BIN")),
        Case(b"BIG", 5, not_a_font(b"BIG.FNT")),
        Case(b"CON", 5, not_a_font(b"CON.FNT")),
        # DOSBox's devices, whatever the extension or the drive: no length.
        Case(b"LPT1.FNT", 5, not_a_font(b"LPT1.FNT")),
        Case(b"COM1", 5, not_a_font(b"COM1.FNT")),
        Case(b"C:\\NUL", 5, not_a_font(b"C:\\NUL.FNT")),
    ]


def success_cases():
    # Each case loads a font other than the one before it, so a load that
    # did not happen shows.
    return [
        Case(b"COURIER", 0, loaded(b"COURIER.FNT"), FONT_A),
        Case(b"FONT2.F16", 0, loaded(b"FONT2.F16"), FONT_B),
        Case(b"courier", 0, loaded(b"courier.FNT"), FONT_A),
        Case(b"READONLY", 0, loaded(b"READONLY.FNT"), FONT_C),
        Case(b'"COURIER"', 0, loaded(b"COURIER.FNT"), FONT_A),
        Case(b"FONTS.OLD\\COURIER", 0, loaded(b"FONTS.OLD\\COURIER"), FONT_D),
        Case(b"C:\\FONT2.F16 COURIER", 0, loaded(b"C:\\FONT2.F16"), FONT_B),
        # An open quote runs to the end (through RUNTAIL: the shell would
        # take the redirection into the quote).
        Case(b"", 0, loaded(b"COURIER.FNT"), FONT_A, tail=b'\x09 "COURIER\r'),
    ]


REGS = ("ax", "bx", "cx", "dx", "si", "di", "bp", "ds", "es")


def calls(record):
    return [dict(zip(REGS, struct.unpack_from("<9H", record, 18 * i))) for i in range(3)]


def expect_registers(record, hand_over, query):
    """Checks the registers at each call; `hand_over` and `query` give the
    CX, DX, SI, DI (and, for the query, BX) that must arrive there."""
    c = calls(record)
    problems = []

    def want(call, reg, value):
        if c[call][reg] != value:
            problems.append(f"call {call} {reg}={c[call][reg]:04X}, want {value:04X}")

    for reg, value in zip(("ax", "bx", "cx", "dx", "si", "di"), (0xAFAF, 0, 0, 0, 0, 0)):
        want(0, reg, value)
    want(1, "ax", 0xAF00)
    want(2, "ax", 0xAFAA)
    for reg, value in zip(("cx", "dx", "si", "di"), hand_over):
        want(1, reg, value)
    for reg, value in zip(("bx", "cx", "dx", "si", "di"), query(c[1]["bx"])):
        want(2, reg, value)
    segment = c[0]["ds"]
    for call in range(3):
        want(call, "ds", segment)
        want(call, "es", segment)
    if record[54:] != FONT_A:
        problems.append("DS:BX at the hand-over did not address the font")
    return problems


def service_cases():
    zero = (0, 0, 0, 0)
    same = lambda bx: (bx, 0, 0, 0, 0)
    plain = lambda r: expect_registers(r, zero, same)
    changed = lambda r: expect_registers(r, (0x1111, 0x2222, 0x3333, 0x4444),
                                         lambda bx: (0x5555, 0x6666, 0x7777, 0x8888, 0x9999))
    return [
        Case(b"COURIER", 0, loaded(b"COURIER.FNT"), None, "A", plain),
        Case(b"COURIER", 0, loaded(b"COURIER.FNT", False), None, "N", plain),
        Case(b"COURIER", 0, loaded(b"COURIER.FNT"), None, "C", plain),
        Case(b"COURIER", 0, loaded(b"COURIER.FNT"), None, "V", changed),
        Case(b"COURIER", 0, loaded(b"COURIER.FNT", False), None, "W", plain),
        # The stand-in switched off: the BIOS path, through its hook.
        Case(b"FONT2.F16", 0, loaded(b"FONT2.F16"), FONT_B, "O"),
        # A VGA BIOS whose mode table lists nothing: DOSBox's display
        # combination code (08h) still says VGA.
        Case(b"COURIER", 0, loaded(b"COURIER.FNT"), FONT_A, "O", table="E"),
        # The same table with an MCGA's display combination code is refused:
        # proof that the case above took the display combination path.
        Case(b"COURIER", 1, ADAPTER, None, "O", table="M"),
    ]


MACHINES = {
    # machine[/processor]: (can read plane 2, cases)
    "vgaonly": (True, failure_cases() + success_cases() + service_cases()),
    # Nothing newer than the 386 that GLYPHSET.COM is built for.
    "vgaonly/386": (True, success_cases()),
    "svga_s3": (True, failure_cases() + success_cases()),
    "ega": (True, failure_cases() + success_cases()),
    "cga": (False, [Case(b"", 1, ADAPTER), Case(b"COURIER", 1, ADAPTER)]),
    "hercules": (False, [Case(b"", 1, ADAPTER), Case(b"COURIER", 1, ADAPTER)]),
    "tandy": (False, [Case(b"", 1, ADAPTER), Case(b"COURIER", 1, ADAPTER)]),
}


def make_drive(drive, com, helpers):
    shutil.copy(com, os.path.join(drive, "GLYPHSET.COM"))
    for helper in ("PLANE2.COM", "MODE3.COM", "STANDIN.COM", "SVCTL.COM", "RUNTAIL.COM"):
        shutil.copy(os.path.join(helpers, helper), os.path.join(drive, helper))
    files = {
        "COURIER.FNT": FONT_A, "FONT2.F16": FONT_B, "READONLY.FNT": FONT_C,
        "EMPTY.FNT": b"", "S4095.FNT": FONT_A[:4095], "S4097.BIN": FONT_A + b"\0",
        "BIG.FNT": FONT_A * 17,
    }
    for name, data in files.items():
        with open(os.path.join(drive, name), "wb") as f:
            f.write(data)
    os.chmod(os.path.join(drive, "READONLY.FNT"), 0o444)
    os.mkdir(os.path.join(drive, "FONTS.OLD"))
    with open(os.path.join(drive, "FONTS.OLD", "COURIER"), "wb") as f:
        f.write(FONT_D)
    os.mkdir(os.path.join(drive, "DIRFNT.FNT"))


def batch(cases, reads_plane):
    lines = [b"@echo off", b"MODE3"]
    if reads_plane:
        lines.append(b"PLANE2 P.BIN")
    resident = False
    for k, case in enumerate(cases):
        if case.service and not resident:
            lines.append(b"STANDIN")
            resident = True
        if case.service:
            lines.append(f"SVCTL {case.service}{case.table}".encode())
        if case.tail:
            command = f"RUNTAIL T{k}.BIN".encode()
        else:
            command = b"GLYPHSET.COM" + (b" " + case.args if case.args else b"")
        lines.append(command + f" > O{k}.TXT".encode())
        lines += [line.encode() for line in status_chain(f"S{k}.TXT", str(k))]
        if reads_plane:
            lines.append(f"PLANE2 P{k}.BIN".encode())
            lines.append(b"MODE3")
        if case.check:
            lines.append(f"SVCTL DR{k}.BIN".encode())
    lines.append(b"exit")
    return b"\r\n".join(lines) + b"\r\n"


def check_machine(machine, cases, reads_plane, drive):
    failures = []
    before = read(drive, "P.BIN") if reads_plane else None
    if reads_plane and (before is None or len(before) != 8192):
        return [f"{machine}: no plane 2 read-back"]
    rom = before
    for k, case in enumerate(cases):
        label = f"{machine} case {k} (GLYPHSET {case.tail or case.args!r}" + (
            f", service {case.service}" if case.service else "") + ")"
        output = read(drive, f"O{k}.TXT")
        status = read(drive, f"S{k}.TXT")
        if output != BANNER + case.output:
            failures.append(f"{label}: output {output!r}")
        if status != f"S{case.status}\r\n".encode():
            failures.append(f"{label}: status {status!r}, want {case.status}")
        if reads_plane:
            plane = read(drive, f"P{k}.BIN")
            if plane is None:
                failures.append(f"{label}: no plane 2 read-back")
            elif case.plane is not None:
                if glyphs(plane) != case.plane:
                    failures.append(f"{label}: block 0 does not hold the font")
            elif plane != rom:
                failures.append(f"{label}: the character generator changed")
        if case.check:
            record = read(drive, f"R{k}.BIN")
            if record is None or len(record) != 54 + 4096:
                failures.append(f"{label}: no record from the stand-in")
            else:
                failures += [f"{label}: {p}" for p in case.check(record)]
    return failures


def run_machine(machine_type, args, root):
    reads_plane, cases = MACHINES[machine_type]
    machine, _, cputype = machine_type.partition("/")
    drive = os.path.join(root, machine_type.replace("/", "-"))
    os.mkdir(drive)
    make_drive(drive, args.com, args.helpers)
    with open(os.path.join(drive, "T.BAT"), "wb") as f:
        f.write(batch(cases, reads_plane))
    for k, case in enumerate(cases):
        if case.tail:
            with open(os.path.join(drive, f"T{k}.BIN"), "wb") as f:
                f.write(case.tail.ljust(128, b"\0"))
    boot(machine, drive, args.dosbox, cputype or "auto")
    return len(cases), check_machine(machine_type, cases, reads_plane, drive)


def main():
    parser = test_arguments(__doc__)
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox")
    args = parser.parse_args()

    started = time.monotonic()
    root = tempfile.mkdtemp(prefix="glyphset-dosbox-")
    try:
        with ThreadPoolExecutor(max_workers=len(MACHINES)) as pool:
            results = dict(zip(MACHINES, pool.map(lambda m: run_machine(m, args, root), MACHINES)))
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)
    failures = [f for _, fs in results.values() for f in fs]
    total = sum(n for n, _ in results.values())
    for f in failures:
        print("FAIL", f)
    print(f"DOSBox suite: {total} cases on {len(MACHINES)} machine types, "
          f"{len(failures)} failures, {time.monotonic() - started:.1f} s"
          + (f" (drives kept in {root})" if args.keep else ""))
    print("SUMMARY: DOSBox cases: " + ", ".join(f"{m} {n}" for m, (n, _) in results.items()) + f" ({total} in all)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
