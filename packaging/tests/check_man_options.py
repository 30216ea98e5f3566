#!/usr/bin/env python3
"""The manual page and glyphset-font --help name the same options (and the
manual page the tool's version): every
option in the help of the tool or of one of its commands is in the manual
page, and every option in the manual page is in one of the helps. An
option that the manual page names and the tool does not take at all (every
command answers "has no option") is listed in a summary line instead, as
the manual page may describe the tool of a newer build."""

import argparse
import re
import subprocess
import sys
from pathlib import Path

COMMANDS = ("convert", "chart", "export")
OPTION = re.compile(r"(?<![\w-])(--?[A-Za-z][\w-]*)")


def help_options(tool):
    options = set()
    for command in ([], *([c] for c in COMMANDS)):
        done = subprocess.run([tool, *command, "--help"], capture_output=True, text=True)
        if done.returncode != 0 or not done.stdout:
            raise SystemExit(f"{tool} {' '.join(command)} --help: status {done.returncode}")
        options |= set(OPTION.findall(done.stdout))
    return options


def man_options(man):
    """Options as mdoc writes them: `Fl \\-codepage` is --codepage, `Fl h` is -h."""
    text = Path(man).read_text()
    return {"-" + name.replace("\\-", "-") for name in re.findall(r"\bFl ((?:\\-)?[A-Za-z][\w\\-]*)", text)}


def tool_lacks(tool, option):
    for command in COMMANDS:
        done = subprocess.run([tool, command, option, "x", "a", "b"], capture_output=True, text=True)
        if f"has no option {option}" not in done.stderr:
            return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--man", required=True)
    args = parser.parse_args()
    in_help, in_man = help_options(args.tool), man_options(args.man)
    failures = [f"in the help, not in the manual page: {o}" for o in sorted(in_help - in_man)]
    version = subprocess.run([args.tool, "--version"], capture_output=True, text=True).stdout.split("\n")[0]
    os_line = re.search(r"^\.Os (.*)$", Path(args.man).read_text(), re.M)
    if not os_line or not version.endswith(" " + os_line.group(1).split()[-1]):
        failures.append(f"the manual page's .Os {os_line and os_line.group(1)!r}, the tool's {version!r}")
    ahead = []
    for option in sorted(in_man - in_help):
        if tool_lacks(args.tool, option):
            ahead.append(option)
        else:
            failures.append(f"in the manual page and taken by the tool, not in the help: {option}")
    for f in failures:
        print("FAIL", f)
    print(f"SUMMARY: manual page: {len(in_man & in_help)} options as in --help"
          + (f"; documented, not in this build's tool: {' '.join(ahead)}" if ahead else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
