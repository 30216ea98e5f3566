#!/usr/bin/env python3
"""Builds GLYPHSET.ZIP and GLYPHSET.IMG again, twice, more than two seconds
apart (the step of a DOS file time) and under another time zone, and checks
that every build is byte for byte the one in the build directory: nothing
in them may depend on when or where they were made."""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("--make", "--zip", "--img", "--com", "--source"):
        parser.add_argument(option, type=Path, required=True)
    parser.add_argument("--font", type=Path, action="append", required=True)
    args = parser.parse_args()

    failures = []
    for attempt, zone in enumerate(("UTC", "Pacific/Auckland")):
        if attempt:
            time.sleep(2.1)
        with tempfile.TemporaryDirectory() as out:
            out = Path(out)
            command = [sys.executable, str(args.make), "--source", str(args.source),
                       "--com", str(args.com), "--work", str(out / "work"),
                       "--zip", str(out / "GLYPHSET.ZIP"), "--img", str(out / "GLYPHSET.IMG")]
            command += [f"--font={f}" for f in args.font]
            made = subprocess.run(command, env=dict(os.environ, TZ=zone))
            if made.returncode != 0:
                failures.append(f"build {attempt + 1} failed")
                continue
            for name, built in (("GLYPHSET.ZIP", args.zip), ("GLYPHSET.IMG", args.img)):
                if (out / name).read_bytes() != built.read_bytes():
                    failures.append(f"build {attempt + 1} (TZ={zone}): {name} differs")
    for f in failures:
        print("FAIL", f)
    print(f"reproducible: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
