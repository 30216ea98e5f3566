#!/usr/bin/env python3
"""Builds GLYPHSET.ZIP and GLYPHSET.IMG again, twice, more than two seconds
apart (the step of a DOS file time) and under another time zone, and checks
that every build is byte for byte the one in the build directory: nothing
in them may depend on when or where they were made. Then builds from a copy
of the sources that is not a git checkout, which must fail with a message
that says so and write neither file."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "test_support"))
from report import report  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("--make", "--zip", "--img", "--com", "--source"):
        parser.add_argument(option, type=Path, required=True)
    parser.add_argument("--font", type=Path, action="append", required=True)
    parser.add_argument("--licence", type=Path, action="append", default=[])
    args = parser.parse_args()

    def make(source, out, zone="UTC"):
        command = [sys.executable, str(args.make), "--source", str(source),
                   "--com", str(args.com), "--work", str(out / "work"),
                   "--zip", str(out / "GLYPHSET.ZIP"), "--img", str(out / "GLYPHSET.IMG")]
        command += [f"--font={f}" for f in args.font]
        command += [f"--licence={f}" for f in args.licence]
        return subprocess.run(command, env=dict(os.environ, TZ=zone), capture_output=True,
                              text=True)

    failures = []
    for attempt, zone in enumerate(("UTC", "UTC-13")):
        if attempt:
            time.sleep(2.1)
        with tempfile.TemporaryDirectory() as out:
            out = Path(out)
            made = make(args.source, out, zone)
            if made.returncode != 0:
                failures.append(f"build {attempt + 1} failed: {made.stderr.strip()}")
                continue
            for name, built in (("GLYPHSET.ZIP", args.zip), ("GLYPHSET.IMG", args.img)):
                if (out / name).read_bytes() != built.read_bytes():
                    failures.append(f"build {attempt + 1} (TZ={zone}): {name} differs")

    with tempfile.TemporaryDirectory() as out:
        out = Path(out)
        shutil.copytree(args.source, out / "src", ignore=shutil.ignore_patterns(".git", "build*"))
        made = make(out / "src", out)
        if made.returncode != 1 or "is not a git checkout" not in made.stderr:
            failures.append(f"outside a checkout: status {made.returncode}, said {made.stderr!r}")
        if any((out / name).exists() for name in ("GLYPHSET.ZIP", "GLYPHSET.IMG")):
            failures.append("outside a checkout: a package was written")
    return report(failures, f"rebuilds: {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
