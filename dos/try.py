#!/usr/bin/env python3
"""Runs GLYPHSET.COM once in a headless DOSBox, prints what it printed and
its exit status, and draws the emulated screen, read back from the adapter
after the run, to a PNG picture."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

from dosbox_run import boot, status_chain  # noqa: E402
from make_test_font import test_font  # noqa: E402
from screen_sample import sample  # noqa: E402

# DOSBox 0.74's machine types; the ones before "cga" have an EGA or a VGA,
# whose screen and character generator can be read back.
MACHINES = ["vgaonly", "svga_s3", "svga_et3000", "svga_et4000", "svga_paradise", "vesa_nolfb", "vesa_oldvbe",
            "ega", "cga", "tandy", "pcjr", "hercules"]
READS_BACK = MACHINES[:MACHINES.index("cga")]

# ./try's own failures; GLYPHSET itself ends with 0 to 5. The ./try script
# adds 104 (missing packages) and 105 (the build failed).
USAGE_ERROR, NO_FONT, DOSBOX_FAILED, RENDER_FAILED = 100, 101, 102, 103

DOS_CHAR = r"[A-Z0-9!#$%&'()\-@^_`{}~]"
DOS_NAME = re.compile(rf"^{DOS_CHAR}{{1,8}}(\.{DOS_CHAR}{{0,3}})?$")
DEVICES = re.compile(r"^(CON|NUL|AUX|PRN|CLOCK\$|COM[1-9]|LPT[1-9])(\..*)?$")
FALLBACK_NAME = "FONT.FNT"
# The files ./try itself puts on the DOS drive or has DOS write there.
OWN_FILES = {"GLYPHSET.COM", "MODE3.COM", "SCREEN.COM", "T.BAT", "CMD.TXT", "OUT.TXT", "STATUS.TXT", "SAMPLE.BIN",
             "SCREEN.BIN"}
SCREEN_PLANE2 = 16 + 4000  # where plane 2 starts in the SCREEN helper's dump


class Parser(argparse.ArgumentParser):
    def error(self, message):
        self.print_usage(sys.stderr)
        print(f"{self.prog}: {message}", file=sys.stderr)
        sys.exit(USAGE_ERROR)


def dos_name(path):
    """The name the font gets on the DOS drive: its own when DOS can use it
    and ./try needs it for nothing else; otherwise FONT.FNT and a note why."""
    name = os.path.basename(path)
    upper = name.upper()
    if not DOS_NAME.match(upper) or DEVICES.match(upper):
        return FALLBACK_NAME, f"{name!r} is not a DOS file name"
    if "%" in name:  # ./try types the name into a batch file, which expands %1 and the like
        return FALLBACK_NAME, f"{name!r} holds a %, which a batch file would expand"
    if upper in OWN_FILES:
        return FALLBACK_NAME, f"{name!r} is the name of one of ./try's own files"
    return name, None


def command_name(name):
    """What to type so that GLYPHSET opens `name`: it adds .FNT to a name
    without a dot, so such a name gets a closing dot."""
    return name if "." in name else name + "."


def visible(output):
    """GLYPHSET's output for a terminal: CR LF as a newline, the bell and
    other control characters as marks, the rest as code page 437."""
    text = output.replace(b"\r\n", b"\n").decode("cp437")
    marks = {"\a": "<BEL>", "\r": "<CR>"}
    return "".join(marks.get(c, f"^{chr(ord(c) + 64)}") if ord(c) < 32 and c not in "\n\t" else c for c in text)


def main():
    parser = Parser(prog="./try", description=__doc__)
    parser.add_argument("font", nargs="?", help="a font file for GLYPHSET (default: the bundled CP437 font)")
    parser.add_argument("--machine", default="vgaonly", help="DOSBox machine type (default vgaonly)")
    parser.add_argument("--test-font", action="store_true",
                        help="use the test font, which shows each character's code in hexadecimal")
    parser.add_argument("--args", metavar="CMDLINE",
                        help="GLYPHSET's whole command line instead of the font's name ('' for none)")
    parser.add_argument("--picture", default="try.png", help="where to write the picture (default try.png)")
    parser.add_argument("--com", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--helpers", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--renderer", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--default-font", required=True, help=argparse.SUPPRESS)
    parser.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.machine not in MACHINES:
        print(f"./try: unknown machine {args.machine!r}; known machines: {', '.join(MACHINES)}", file=sys.stderr)
        return USAGE_ERROR
    if args.font and args.test_font:
        parser.error("give a FONT or --test-font, not both")

    if args.test_font:
        data, name = test_font(), "TEST.FNT"
    else:
        path = args.font or args.default_font
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            print(f"./try: {path}: {e.strerror}", file=sys.stderr)
            return NO_FONT
        name, why = dos_name(path)
        if why:
            print(f"./try: {why}; it is {name} on the DOS drive")
    tail = command_name(name) if args.args is None else args.args
    if "\r" in tail or "\n" in tail:
        parser.error("--args must be one line")
    if any(c in tail for c in "%<>|"):
        # The command line is typed into a batch file, whose shell would
        # expand % and take < > | for itself.
        parser.error("--args cannot hold % < > or |: the batch file that runs GLYPHSET would take them")

    work = tempfile.mkdtemp(prefix="glyphset-try-")
    try:
        drive = os.path.join(work, "c")
        os.mkdir(drive)
        shutil.copy(args.com, os.path.join(drive, "GLYPHSET.COM"))
        for helper in ("MODE3.COM", "SCREEN.COM"):
            shutil.copy(os.path.join(args.helpers, helper), drive)
        with open(os.path.join(drive, name.upper()), "wb") as f:
            f.write(data)
        command = "GLYPHSET" + (" " + tail if tail else "")
        with open(os.path.join(drive, "CMD.TXT"), "wb") as f:
            f.write(b"C:\\>" + command.encode("cp437", "replace") + b"\r\n")
        with open(os.path.join(drive, "SAMPLE.BIN"), "wb") as f:
            f.write(sample())
        reads_back = args.machine in READS_BACK
        lines = ["@echo off", "MODE3", f"GLYPHSET.COM{' ' + tail if tail else ''} > OUT.TXT"]
        lines += status_chain("STATUS.TXT", "1")
        if reads_back:
            lines.append("SCREEN SCREEN.BIN SAMPLE.BIN CMD.TXT OUT.TXT")
        lines.append("exit")
        with open(os.path.join(drive, "T.BAT"), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp437", "replace"))

        print(f"DOSBox ({args.machine}): C:\\>{command}")
        boot(args.machine, drive, args.dosbox)

        def read(file):
            path = os.path.join(drive, file)
            return open(path, "rb").read() if os.path.exists(path) else None

        output, status = read("OUT.TXT"), read("STATUS.TXT")
        if output is None or status is None:
            print("./try: DOSBox did not run the program", file=sys.stderr)
            return DOSBOX_FAILED
        shown = visible(output)
        sys.stdout.write(shown if shown.endswith("\n") or not shown else shown + "\n")
        code = status.decode().strip()[1:]
        print(f"exit status: {code}")
        if not reads_back:
            print(f"no picture: a {args.machine} machine has no EGA or VGA to read back")
        elif read("SCREEN.BIN") is None:
            print("./try: the screen was not read back", file=sys.stderr)
            return DOSBOX_FAILED
        else:
            plane = read("SCREEN.BIN")[SCREEN_PLANE2:SCREEN_PLANE2 + 8192]
            block0 = b"".join(plane[c * 32:c * 32 + 16] for c in range(256))
            holds = "holds the font" if block0 == data else "does not hold the font"
            print(f"read back from the adapter: character generator block 0 {holds}")
            sys.stdout.flush()
            rendered = subprocess.run([args.renderer, os.path.join(drive, "SCREEN.BIN"), args.picture], check=False)
            if rendered.returncode != 0:
                return RENDER_FAILED
        return int(code) if code.isdigit() else DOSBOX_FAILED
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
