#!/usr/bin/env python3
"""The manual page and glyphset-font --help name the same options (and the
manual page the tool's version): every
option in the help of the tool or of one of its commands is in the manual
page, and every option in the manual page is in one of the helps. An
option that the manual page names and the tool does not take at all (every
command answers "has no option") is listed in a summary line instead, as
the manual page may describe the tool of a newer build. Command by command,
the manual's SYNOPSIS gives the options (with their values, in order) and
the file names of that command's usage in its --help."""

import argparse
import re
import subprocess
import sys
from pathlib import Path

COMMANDS = ("convert", "chart", "export", "identify")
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


def help_synopsis(tool, command):
    """(the file names, the options with their values) of the usage lines in
    `glyphset-font COMMAND --help`: "convert INPUT OUTPUT [--codepage CP]"
    gives (["input", "output"], ["--codepage CP"])."""
    text = subprocess.run([tool, command, "--help"], capture_output=True, text=True).stdout
    usage = re.match(rf"Usage: glyphset-font {command} ((?:.*\n)(?: +.*\n)*)", text)
    if not usage:
        raise SystemExit(f"{tool} {command} --help: no usage line")
    words = " ".join(usage.group(1).split())
    files = words.split("[", 1)[0].lower().split()
    return files, re.findall(r"\[([^]]+)\]", words)


def man_synopsis(man, command):
    """The same from the manual's SYNOPSIS: `.Op Fl \\-place Cm top | centre`
    is "--place top|centre"; `.Op Fl \\-`, which ends the options, is left
    out."""
    synopsis = Path(man).read_text().split(".Sh SYNOPSIS\n", 1)[1].split(".Sh ", 1)[0]
    block = re.search(rf"^\.Cm {command}\n((?:(?!\.Nm$).*\n)*)", synopsis, re.M)
    files, options = [], []
    for line in block.group(1).splitlines() if block else []:
        macro, *words = line.replace("\\-", "-").split()
        if macro == ".Ar":
            files += [w.lower() for w in words]
        elif macro == ".Op" and words[0] == "Fl" and words[1:] != ["-"]:
            # Fl writes its word after a dash.
            value = " ".join(w for w in words[2:] if w not in ("Ar", "Cm")).replace(" | ", "|")
            options.append(f"-{words[1]} {value}".rstrip())
    return files, options


def synopsis_failures(tool, man):
    failures = []
    for command in COMMANDS:
        in_help, in_man = help_synopsis(tool, command), man_synopsis(man, command)
        for what, helps, mans in zip(("file names", "options"), in_help, in_man):
            if helps != mans:
                failures.append(f"SYNOPSIS of {command}: {what} {mans}, its --help {helps}")
    return failures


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
    failures += synopsis_failures(args.tool, args.man)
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
    print(f"SUMMARY: manual page: {len(in_man & in_help)} options as in --help, the SYNOPSIS of "
          f"{' '.join(COMMANDS)} as in their --help"
          + (f"; documented, not in this build's tool: {' '.join(ahead)}" if ahead else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
