#!/usr/bin/env python3
"""The package list against the build: each file and program that
configure requires (read back from the build's CMakeCache.txt), and each
program that ./try runs, is mapped to its Debian package with dpkg -S, and
that package must be one that the command installs: a package of its
purposes in setup/debian_packages (read by setup/need_packages itself), a
direct dependency of one, or an essential package, which every Debian
system has. So a fresh machine that runs the command has what it needs.
Then, as another user on a machine that has none of them (python3 and npm
not even on the PATH), each command must name its whole list in one line
and stop."""

import argparse
import functools
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "test_support"))

from report import report  # noqa: E402

# The purposes each command installs.
COMMANDS = {"./try": ("build", "try"), "./try --web": ("build", "page"), "./check": ("build", "try", "page", "checks")}
ALL = tuple(COMMANDS)
TRY, WEB, CHECK = ("./try", "./check"), ("./try --web", "./check"), ("./check",)

# (what it is, its cache variable with the file under it if any, the
# commands that need it)
NEEDED = [
    ("the C++ compiler", "CMAKE_CXX_COMPILER", ALL),
    ("make", "CMAKE_MAKE_PROGRAM", ALL),
    ("cmake", "CMAKE_COMMAND", ALL),
    ("nasm, which assembles the DOS helpers", "NASM", ALL),
    ("python3, which runs ./try and the font recipes", "DEBIAN_PYTHON3", ALL),
    ("Unifont's hex, a source of the bundled fonts", "UNIFONT_HEX", ALL),
    ("the console font of the bundled fonts", "CONSOLE_FONTS/Uni2-VGA16.psf.gz", ALL),
    ("GoogleTest", "GTest_DIR/GTestConfig.cmake", ALL),
    ("FreeType", "FREETYPE_LIBRARY_RELEASE", ALL),
    ("zlib", "ZLIB_LIBRARY_RELEASE", ALL),
    ("liblzma", "LIBLZMA_LIBRARY_RELEASE", ALL),
    ("libbz2", "BZIP2_LIBRARY_RELEASE", ALL),
    ("libpng", "PNG_LIBRARY_RELEASE", ALL),
    ("DOSBox, which ./try boots", "DOSBOX", TRY),
    ("Node.js", "NODE", WEB),
    ("npm", "NPM", WEB),
    ("em++, the WebAssembly compiler", "EMXX", WEB),
    ("Chromium", "CHROMIUM", CHECK),
    ("mandoc", "MANDOC", CHECK),
    ("lintian", "LINTIAN", CHECK),
    ("dpkg-deb", "DPKG_DEB", CHECK),
    ("zip", "ZIP", CHECK),
    ("mformat", "MFORMAT", CHECK),
    ("mcopy", "MCOPY", CHECK),
    ("git", "GIT", CHECK),
    ("clang++, the fuzzers' compiler", "CLANGXX", CHECK),
]


def cache_values(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            found = re.match(r"^([A-Za-z_0-9]+):[A-Z]+=(.*)$", line.rstrip("\n"))
            if found:
                values[found.group(1)] = found.group(2)
    return values


def packages_of(paths):
    """The package that holds each path (through its links: /usr/bin/c++ is
    an alternative that no package holds), or None, from one dpkg -S."""
    candidates = {path: (path, os.path.realpath(path)) for path in paths}
    run = subprocess.run(["dpkg", "-S", *{c for both in candidates.values() for c in both}], capture_output=True,
                         text=True, check=False)
    holder = {}
    for line in run.stdout.splitlines():
        packages, _, held = line.partition(": ")
        if held and not line.startswith("diversion "):
            holder.setdefault(held.strip(), packages.split(",")[0].strip().split(":")[0])  # no :amd64
    return {path: next((holder[c] for c in both if c in holder), None) for path, both in candidates.items()}


def known_packages(fields, packages):
    """One line of dpkg-query's `fields` for each of `packages` that dpkg
    knows, from one query for them all (none without packages: dpkg-query
    -W alone lists every package)."""
    if not packages:
        return []
    query = subprocess.run(["dpkg-query", "-W", f"-f={fields}\\n", *packages], capture_output=True, text=True,
                           check=False)
    return query.stdout.splitlines()


@functools.cache
def installed_by(source, purposes):
    """The packages a command of `purposes` installs, in the list's order,
    and the set of them and their direct dependencies (g++ brings g++-12)."""
    listed = subprocess.run(["bash", "-c", 'source "$1" && shift && packages_for "$@"', "packages_test",
                             os.path.join(source, "setup", "need_packages"), *purposes],
                            capture_output=True, text=True, check=True).stdout.split()
    brought = set(listed)
    for depends in known_packages("${Depends},${Pre-Depends}", listed):
        brought |= {re.split(r"[\s(:]", d.strip())[0] for part in depends.split(",") for d in part.split("|")}
    return listed, brought


# What each command ends with when it names missing packages.
NAMING_STATUS = {"./try": 104, "./try --web": 104, "./check": 1}
# The only programs of the bare machine: what the scripts need before
# they can ask for packages.
BARE_PROGRAMS = ["bash", "dirname", "awk", "grep"]
BARE_STUBS = {"dpkg-query": "exit 1", "id": "echo 1000"}  # nothing installed; not root


def bare_machine_failures(source, folder):
    """Each command on a PATH of BARE_PROGRAMS and stubs: one line that
    names every package of its purposes, and its status."""
    for program in BARE_PROGRAMS:
        os.symlink(shutil.which(program), os.path.join(folder, program))
    for program, body in BARE_STUBS.items():
        with open(os.path.join(folder, program), "w", encoding="ascii") as f:
            f.write(f"#!/bin/sh\n{body}\n")
        os.chmod(os.path.join(folder, program), 0o755)
    failures = []
    for command, purposes in COMMANDS.items():
        want = installed_by(source, purposes)[0]
        script, *options = command.split()
        run = subprocess.run([shutil.which("bash"), os.path.join(source, script), *options], capture_output=True,
                             text=True, env={"PATH": folder}, cwd=folder, check=False)
        named = [line for line in run.stderr.splitlines() if "please install:" in line]
        if run.returncode != NAMING_STATUS[command] or len(named) != 1 or \
                named[0].split("please install: ", 1)[1].split() != want:
            failures.append(f"{command} on a bare machine: status {run.returncode}, stderr {run.stderr!r}; want "
                            f"{NAMING_STATUS[command]} and one line naming {' '.join(want)}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True)
    parser.add_argument("--cache", required=True, help="the build's CMakeCache.txt")
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    values = cache_values(args.cache)
    installs = {command: installed_by(args.source, purposes) for command, purposes in COMMANDS.items()}
    failures, mapped, essential = [], 0, 0
    wanted = []
    for what, where, commands in NEEDED:
        variable, _, below = where.partition("/")
        value = values.get(variable, "")
        if not value or value.endswith("-NOTFOUND"):
            failures.append(f"{what}: the build's {variable} is not set")
            continue
        wanted.append((what, os.path.join(value, below) if below else value, commands))
    holders = packages_of(path for _, path, _ in wanted)
    essentials = {line.split()[0] for line in known_packages("${Package} ${Essential}", set(holders.values()) - {None})
                  if line.endswith(" yes")}
    for what, path, commands in wanted:
        package = holders[path]
        if package is None:
            failures.append(f"{what}: no package holds {path}")
            continue
        mapped += 1
        if package in essentials:
            essential += 1
            continue
        for command in commands:
            listed, brought = installs[command]
            if package not in brought:
                failures.append(f"{what} ({path}) comes with {package}, which {command} does not install "
                                f"(purposes {' '.join(COMMANDS[command])} of setup/debian_packages)")
    with tempfile.TemporaryDirectory(prefix="glyphset-bare-") as folder:
        failures += bare_machine_failures(args.source, folder)
    return report(failures, f"SUMMARY: packages: {mapped} files and programs of the build mapped to their "
                            f"Debian packages ({essential} essential), each installed by the commands that need "
                            f"it ({', '.join(COMMANDS)}), and each naming its whole list at once on a bare "
                            f"machine, {len(failures)} failures")


if __name__ == "__main__":
    sys.exit(main())
