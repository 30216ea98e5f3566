#!/usr/bin/env python3
"""Runs GLYPHSET.COM once in a headless DOSBox and reports what happened."""

import argparse
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

from dosbox_run import boot, status_chain  # noqa: E402
from make_test_font import test_font  # noqa: E402

NAME_8_3 = re.compile(r"^[A-Z0-9_$~!#%&'(){}@^`-]{1,8}(\.[A-Z0-9_$~!#%&'(){}@^`-]{0,3})?$")
CAN_READ_BACK = {"vgaonly", "svga_s3", "svga_et3000", "svga_et4000", "svga_paradise", "vesa_nolfb",
                 "vesa_oldvbe", "ega"}


def main():
    parser = argparse.ArgumentParser(prog="./try", description=__doc__)
    parser.add_argument("font", nargs="?", help="a font file (4,096 bytes); the test font when left out")
    parser.add_argument("--machine", default="vgaonly", help="DOSBox machine type (default vgaonly)")
    parser.add_argument("--com", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--helpers", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.font and not os.path.isfile(args.font):
        parser.error(f"{args.font}: no such file")

    work = tempfile.mkdtemp(prefix="glyphset-try-")
    try:
        drive = os.path.join(work, "c")
        os.mkdir(drive)
        shutil.copy(args.com, os.path.join(drive, "GLYPHSET.COM"))
        shutil.copy(os.path.join(args.helpers, "PLANE2.COM"), drive)
        if args.font:
            with open(args.font, "rb") as f:
                data = f.read()
            name = os.path.basename(args.font).upper()
            if not NAME_8_3.match(name):
                name = "FONT.FNT"  # DOS needs an 8.3 name
        else:
            data, name = test_font(), "TEST.FNT"
        with open(os.path.join(drive, name), "wb") as f:
            f.write(data)
        reads_back = args.machine in CAN_READ_BACK
        lines = [f"GLYPHSET.COM {name} > OUT.TXT"] + status_chain("STATUS.TXT", "1")
        if reads_back:
            lines.append("PLANE2 PLANE2.BIN")
        lines.append("exit")
        with open(os.path.join(drive, "T.BAT"), "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")

        print(f"DOSBox ({args.machine}): C:\\> GLYPHSET {name}")
        boot(args.machine, drive, args.dosbox)

        def read(file):
            path = os.path.join(drive, file)
            return open(path, "rb").read() if os.path.exists(path) else None

        output, status, plane = read("OUT.TXT"), read("STATUS.TXT"), read("PLANE2.BIN")
        if output is None or status is None:
            print("DOSBox did not run the program", file=sys.stderr)
            return 1
        sys.stdout.flush()
        sys.stdout.buffer.write(output)
        code = status.decode().strip()[1:]
        print(f"exit status: {code}")
        if plane is not None:
            block0 = b"".join(plane[c * 32:c * 32 + 16] for c in range(256))
            holds = "holds the font" if block0 == data[:4096] and len(data) == 4096 else "does not hold the font"
            print(f"read back from the adapter: character generator block 0 {holds}")
        return int(code) if code.isdigit() else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
