#!/usr/bin/env python3
"""The bash completion, run by bash as a Tab press runs it: for a table of
command lines, the words it offers. Then the options it offers each command
against that command's --help, and against the manual page. Last, a fresh
`bash -i` of a new Debian user (/etc/skel/.bashrc, which starts
bash-completion) loads it from where the package installs it, on the first
Tab after glyphset-font."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from check_man_options import COMMANDS, OPTION, man_options

CODE_PAGES = "437 737 775 850 852 855 857 858 860 861 862 863 865 866 869 1125".split()
FILES = ["TERM852.FNT", "term.png", "-dash.FNT", "Lat2.psf.gz"]

# (the words typed, the last one being completed; the words offered)
CASES = [
    ([""], ["--help", "--version", "chart", "convert", "export", "help", "identify"]),
    (["identify", "-"], ["--", "--help"]),
    (["identify", "L"], ["Lat2.psf.gz"]),
    (["con"], ["convert"]),
    (["convert", "--codepage", ""], CODE_PAGES),
    (["export", "--codepage", "86"], ["860", "861", "862", "863", "865", "866", "869"]),
    (["export", "--codepage", "437,850,85"], ["437,850,850", "437,850,852", "437,850,855", "437,850,857",
                                               "437,850,858"]),
    (["chart", "--place", ""], ["centre", "top"]),
    (["convert", "--for", ""], ["ega", "vga"]),
    (["convert", "--f"], ["--fill-from", "--for"]),
    (["chart", "--s"], ["--scale"]),
    (["export", "--b"], []),                          # --bare is chart's
    (["convert", "--fill-from", "La"], ["Lat2.psf.gz"]),
    (["convert", "T"], ["TERM852.FNT"]),
    (["chart", "TERM852.FNT", "t"], ["term.png"]),
    (["convert", "--", "-"], ["-dash.FNT"]),          # after --, file names only
    (["help", ""], ["chart", "convert", "export", "identify"]),
    (["chart", "--scale", ""], []),
]


def offered(completion, words, cwd):
    script = ('source "$1"; shift; COMP_WORDS=(glyphset-font "$@"); COMP_CWORD=$#; '
              'COMP_LINE="${COMP_WORDS[*]}"; _glyphset_font; printf "%s\\n" "${COMPREPLY[@]}"')
    done = subprocess.run(["bash", "-c", script, "bash", str(completion), *words], capture_output=True,
                          text=True, cwd=cwd)
    if done.returncode != 0 or done.stderr:
        return [f"<bash failed: {done.returncode} {done.stderr.strip()}>"]
    return sorted(w for w in done.stdout.split("\n") if w)


# Where the package puts the completion, under a data folder of XDG_DATA_DIRS.
INSTALLED = "bash-completion/completions/glyphset-font"


def loads_in_a_fresh_shell(completion, tmp):
    """None, or why a new user's `bash -i` does not complete glyphset-font
    with the completion installed under a data folder it searches."""
    if not os.path.isfile("/usr/share/bash-completion/bash_completion"):
        return "bash-completion is not installed (the package recommends it; ./check installs it)"
    home, share = Path(tmp) / "home", Path(tmp) / "share"
    (share / INSTALLED).parent.mkdir(parents=True)
    shutil.copy(completion, share / INSTALLED)
    home.mkdir()
    shutil.copy("/etc/skel/.bashrc", home / ".bashrc")
    env = {"HOME": str(home), "PATH": os.environ["PATH"], "TERM": "dumb",
           "XDG_DATA_DIRS": f"{share}:/usr/local/share:/usr/share"}
    # A Tab after a command that has no completion yet runs the default one,
    # bash-completion's loader, which finds and sources the file.
    script = "_completion_loader glyphset-font; complete -p glyphset-font"
    done = subprocess.run(["bash", "-i", "-c", script], capture_output=True, text=True, env=env,
                          stdin=subprocess.DEVNULL, timeout=60)
    if done.stdout.strip() != "complete -F _glyphset_font glyphset-font":
        return f"bash -i: {done.stdout.strip()!r} {done.stderr.strip()[-200:]!r}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--completion", type=Path, required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--man", required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as cwd:
        for name in FILES:
            (Path(cwd) / name).write_bytes(b"")
        for words, expected in CASES:
            got = offered(args.completion.resolve(), words, cwd)
            if got != sorted(expected):
                failures.append(f"glyphset-font {' '.join(words)}<Tab>: {got}, want {sorted(expected)}")
        documented = man_options(args.man)
        for command in COMMANDS:
            given = set(offered(args.completion.resolve(), [command, "-"], cwd)) - {"--"}
            helped = set(OPTION.findall(subprocess.run([args.tool, command, "--help"], capture_output=True,
                                                       text=True).stdout)) - {"-h"}
            if helped - given:
                failures.append(f"{command}: the help names {sorted(helped - given)}, the completion does not")
            if given - documented:
                failures.append(f"{command}: the completion offers {sorted(given - documented)}, "
                                "which the manual page does not name")
        why = loads_in_a_fresh_shell(args.completion.resolve(), cwd)
        if why:
            failures.append(f"a fresh bash -i does not load the completion: {why}")
    for f in failures:
        print("FAIL", f)
    print(f"SUMMARY: bash completion: {len(CASES)} command lines, loaded by a fresh bash -i"
          + (", FAILED" if failures else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
