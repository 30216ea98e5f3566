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
# The converter's rules in C++, each standing once among glyphset-font's and
# the page's C++ sources. Their tests aside: a test reads the bytes by a
# reader of its own.
CXX_SOURCES = [
    ("[at + 1] << 8", "glyphset_font/formats/little_endian.h", "the little-endian reads"),
    ("void put_le16(", "glyphset_font/formats/little_endian.h", "the little-endian writes"),
    ("\\x72\\xb5\\x4a\\x86", "glyphset_font/formats/psf/psf_layout.h", "the PSF2 magic"),
    ("\\x36\\x04", "glyphset_font/formats/psf/psf_layout.h", "the PSF1 magic"),
    ("\"DRFONT \"", "glyphset_font/formats/cpi/cpi_layout.h", "the CPI layout's constants"),
    ("entry_header_size = 28", "glyphset_font/formats/cpi/cpi_layout.h", "the CPI layout's constants"),
    ("GLYPHSET_FONT_FORMATS(X)", "glyphset_font/formats/font_format.h", "the formats' numbers and keys"),
    ("const FormatEntry *const table[]", "glyphset_font/formats/font_format.cpp", "the table of formats"),
    ("const Packer table[]", "glyphset_font/packers/packer_table.cpp", "the table of compressors"),
    ("longest_dotted_part = 12", "name/name_limits.h", "the name rule's limits"),
    ("batch_specials = \"", "name/dos_name.cpp", "the making of a DOS name (./try and the page call it)"),
]
CXX_FILES = ["glyphset_font/*.cpp", "glyphset_font/*.h", "web/*.cpp", "web/*.h", "name/*.cpp", "name/*.h",
             ":!*_test.cpp", ":!glyphset_font/tests/*"]
# Tests that must name a device to test the list.
DEVICE_TESTS = {"emulator/tests/devices_test.py", "preview/tests/try_test.py"}


def holders(source, text, paths=(".", ":!*.md")):
    run = subprocess.run(["git", "-C", str(source), "grep", "-l", "-F", "-e", text, "--", *paths],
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
    for text, home, what in CXX_SOURCES:
        found = holders(source, text, CXX_FILES)
        if found != {home}:
            failures.append(f"{what}: {text!r} should stand in {home} alone among the C++ sources, "
                            f"stands in {sorted(found)}")
    return report(failures, f"SUMMARY: one of each: {len(SOURCES) + len(CXX_SOURCES)} things, each in one file, "
                            f"{len(failures)} differences")


if __name__ == "__main__":
    sys.exit(main())
