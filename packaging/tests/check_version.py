#!/usr/bin/env python3
"""glyphset-font --version and -V: exit 0 and give the version that the banner
of the built GLYPHSET.COM shows, for each tool given (the one the tests run
and build/glyphset-font, the one the README names). The README's tool must
run without a sanitiser runtime."""

import argparse
import subprocess
import sys

from installed_files import banner_version


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--com", required=True)
    parser.add_argument("--tool", action="append", required=True)
    parser.add_argument("--user-tool", required=True, help="the tool a user runs")
    args = parser.parse_args()
    version = banner_version(args.com)
    failures = []
    for tool in args.tool + [args.user_tool]:
        for flag in ("--version", "-V"):
            done = subprocess.run([tool, flag], capture_output=True, text=True)
            first = done.stdout.splitlines()[0] if done.stdout else ""
            if done.returncode != 0 or done.stderr or first != f"glyphset-font (GLYPHSET) {version}":
                failures.append(f"{tool} {flag}: status {done.returncode}, {first!r}, banner v{version}")
    libraries = subprocess.run(["ldd", args.user_tool], capture_output=True, text=True).stdout
    if "libasan" in libraries or "libubsan" in libraries:
        failures.append(f"{args.user_tool} runs under a sanitiser")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
