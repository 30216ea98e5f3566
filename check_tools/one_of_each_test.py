#!/usr/bin/env python3
"""One of each thing: each piece of text below, which only the one source of
that thing should hold, stands in that file alone among the files git
tracks (the pages of docs/ and the README, which tell of them, aside).
Usage: one_of_each_test.py --source DIR"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "test_support"))
from git_checkout import checkout_source  # noqa: E402
from report import report  # noqa: E402

# (text, the one file that holds it, what it stands for)
SOURCES = [
    ("[autoexec]", "emulator/dosbox.conf", "the DOSBox configuration"),
    ("errorlevel 6", "emulator/dosbox_run.py", "the status chain"),
    ("EMMXXXX0", "emulator/dos_devices.txt", "the device list (its tests aside)"),
    ("libgtest-dev", "setup/debian_packages", "the Debian package list"),
    ("-Wextra", "cmake/warnings.cmake", "the warning list"),
    ("add_library(glyphset_name_rule", "cmake/name_rule.cmake", "the name rule's library"),
]
# Tests that must name a device to test the list.
DEVICE_TESTS = {"emulator/tests/devices_test.py", "preview/tests/try_test.py"}


def holders(source, text):
    run = subprocess.run(["git", "-C", str(source), "grep", "-l", "-F", "-e", text, "--", ".", ":!*.md"],
                         capture_output=True, text=True, check=False)
    return set(run.stdout.split()) - {"check_tools/one_of_each_test.py"}  # this list itself


def main():
    source = checkout_source(__doc__)
    if source is None:
        return 0
    failures = []
    for text, home, what in SOURCES:
        found = holders(source, text) - (DEVICE_TESTS if text == "EMMXXXX0" else set())
        if found != {home}:
            failures.append(f"{what}: {text!r} should stand in {home} alone, stands in {sorted(found)}")
    return report(failures, f"SUMMARY: one of each: {len(SOURCES)} things, each in one file, "
                            f"{len(failures)} differences")


if __name__ == "__main__":
    sys.exit(main())
