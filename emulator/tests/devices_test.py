#!/usr/bin/env python3
"""The list of device names (emulator/dos_devices.txt) measured in both
DOSBoxes that GLYPHSET runs in: Debian's, and the page's (the DOSBox build
of the npm package `emulators`, under Node). One boot of each runs
GLYPHSET on NAME.FNT for every listed name and for MS-DOS's other device
names, on a drive that holds no such file: a device opens and has no
length (status 5), any other name is no file (status 4). Without node or
the package, the page's DOSBox is reported as skipped."""

import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "..", "test_support"))
from dosbox_run import DOS_DEVICES, TRAPPED, boot, node_boot, read, status_chain  # noqa: E402
from report import report  # noqa: E402

# MS-DOS's device names, and the EMS driver's: each is tried, whether the
# list holds it or not.
KNOWN = ["CON", "NUL", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$", "EMMXXXX0"]
NAMES = DOS_DEVICES + [name for name in KNOWN if name not in DOS_DEVICES]
MOST_BOOTS = 4  # a boot of the page's DOSBox may trap now and then


def batch(stop):
    """Runs GLYPHSET on each name, its status into S<i>.TXT; ends with EXIT
    where DOSBox must stop by itself (`stop`)."""
    lines = ["@echo off"]
    for i, name in enumerate(NAMES):
        lines += [f"GLYPHSET {name}.FNT > O{i}.TXT", *status_chain(f"S{i}.TXT", str(i))]
    lines += ["echo done>DONE.TXT"] + (["exit"] if stop else [])
    return ("\r\n".join(lines) + "\r\n").encode()


def drive_for(root, kind, com, stop):
    drive = os.path.join(root, kind)
    os.mkdir(drive)
    shutil.copy(com, os.path.join(drive, "GLYPHSET.COM"))
    with open(os.path.join(drive, "T.BAT"), "wb") as f:
        f.write(batch(stop))
    return drive


def judge(kind, drive):
    """The failures of one DOSBox's run: each name a device exactly when
    the list holds it."""
    failures = []
    for i, name in enumerate(NAMES):
        status = read(drive, f"S{i}.TXT")
        want = b"S5\r\n" if name in DOS_DEVICES else b"S4\r\n"
        if status != want:
            what = "a device" if name in DOS_DEVICES else "no device"
            failures.append(f"{kind}: {name}.FNT ended with {status!r}; the list says it is {what}")
    return failures


def page_failures(args, root):
    """The failures in the page's DOSBox, booted again when it traps."""
    for attempt in range(MOST_BOOTS):
        drive = drive_for(root, f"page-{attempt}", args.com, stop=False)
        status, said = node_boot(args.node, args.emulators, "dosbox", "auto", drive,
                                 [f"S{i}.TXT" for i in range(len(NAMES))])
        if status != TRAPPED:
            break
    if status != 0:
        return [f"the page's DOSBox did not run the batch ({status}): {said}"]
    return judge("the page's DOSBox", drive)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--com", required=True, help="GLYPHSET.COM, which opens each name")
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox")
    parser.add_argument("--emulators", required=True, help="the npm package emulators (its folder)")
    parser.add_argument("--node", default=shutil.which("node") or "node")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="glyphset-devices-") as root:
        drive = drive_for(root, "dosbox", args.com, stop=True)
        boot("vgaonly", drive, args.dosbox)
        failures = judge("DOSBox", drive)
        if shutil.which(args.node) and os.path.isfile(os.path.join(args.emulators, "dist", "wdosbox.wasm")):
            failures += page_failures(args, root)
            measured = "DOSBox and the page's DOSBox"
        else:
            print("skipped: the page's DOSBox: needs node and the npm package emulators")
            measured = "DOSBox"
    return report(failures, f"SUMMARY: DOS devices: {len(DOS_DEVICES)} listed, {len(NAMES) - len(DOS_DEVICES)} "
                            f"other names, measured in {measured}, {len(failures)} differences")


if __name__ == "__main__":
    sys.exit(main())
