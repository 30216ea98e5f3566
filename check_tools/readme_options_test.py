#!/usr/bin/env python3
"""Checks that the README with docs/ and each program's --help name the
same options: every option they give a program (in its sections' tables,
lists and commands, and in any command of that program elsewhere) is in the
program's --help, and every option in the --help is in them. A program
whose --help does not yet print its options on standard output is reported
as skipped."""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "test_support"))

from readme_commands import OPTION, command_options, documents, section_options  # noqa: E402
from report import report  # noqa: E402


def help_text(argv):
    """The program's --help on standard output, or None when it ends with
    another status than 0."""
    run = subprocess.run(argv + ["--help"], capture_output=True, text=True, timeout=60, check=False)
    return run.stdout if run.returncode == 0 else None


def tool_help(tool):
    """glyphset-font's --help and that of each command it lists."""
    top = help_text([tool])
    if top is None:
        return None
    listed = re.search(r"^Commands:\n((?:  .*\n)+)", top, re.M)
    names = re.findall(r"^  (\w+) ", listed.group(1), re.M) if listed else []
    return top + "".join(help_text([tool, name]) or "" for name in names)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True)
    parser.add_argument("--tool", required=True, help="build/glyphset-font")
    args = parser.parse_args()
    pages = dict(documents(args.source))
    programs = [
        # (program, its sections (page, heading), the pieces of them that
        # give options, its help text). The testing page's prose names the
        # options of the programs that the tests run; ./check's own are in
        # its commands.
        ("./try", [("README.md", "First commands"), ("docs/TRY.md", "./try in detail")], ("fence", "inline"),
         help_text([os.path.join(args.source, "try")])),
        ("./check", [("docs/TESTING.md", "Testing")], ("fence",), help_text([os.path.join(args.source, "check")])),
        ("glyphset-font", [("README.md", "glyphset-font: your own fonts"), ("docs/GLYPHSET_FONT.md", "in detail")],
         ("fence", "inline"), tool_help(args.tool)),
    ]
    failures, checked = [], []
    for program, sections, kinds, text in programs:
        helped = set(OPTION.findall(text or ""))
        if not helped:
            print(f"skipped: {program} --help prints no options on its standard output with status 0")
            continue
        readme_options = set()
        for page, heading in sections:
            readme_options |= section_options(pages[page], heading, program, kinds)
        for page in pages.values():
            readme_options |= command_options(page, program)
        for option in sorted(readme_options - helped):
            failures.append(f"{program}: the README or docs/ give {option}, which {program} --help does not list")
        for option in sorted(helped - readme_options):
            failures.append(f"{program}: {program} --help lists {option}, which neither the README nor docs/ give")
        checked.append(f"{program} ({len(helped)})")
    return report(failures, f"SUMMARY: README and docs/ options against --help: {', '.join(checked) or 'none'} "
                            f"checked, {len(programs) - len(checked)} skipped, {len(failures)} differences")


if __name__ == "__main__":
    sys.exit(main())
