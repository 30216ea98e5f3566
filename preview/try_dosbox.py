"""./try's run in DOSBox: the DOS drive with GLYPHSET, the helpers, the
sample text and the batch file T.BAT; one headless boot; then GLYPHSET's
output, its exit status and the picture."""

import os
import shutil
import subprocess
import sys

from dosbox_run import boot, status_chain
from screen_sample import sample
from try_options import DOSBOX_FAILED, READS_BACK, fail
from try_picture import draw_picture, remove_stale_picture


def write_dos_drive(args, drive, font, reads_back):
    """Puts GLYPHSET, the helpers, the sample text and the batch file T.BAT
    on `drive`; returns the command line that GLYPHSET runs with."""
    tail = font.typed if args.args is None else args.args
    shutil.copy(args.com, os.path.join(drive, "GLYPHSET.COM"))
    for helper in ("MODE3.COM", "SCREEN.COM"):
        shutil.copy(os.path.join(args.helpers, helper), drive)
    command = "GLYPHSET" + (" " + tail if tail else "")
    with open(os.path.join(drive, "CMD.TXT"), "wb") as f:
        f.write(b"C:\\>" + command.encode("cp437", "replace") + b"\r\n")
    with open(os.path.join(drive, "SAMPLE.BIN"), "wb") as f:
        f.write(sample(font.code_page or 437))
    lines = ["@echo off", "MODE3", f"GLYPHSET.COM{' ' + tail if tail else ''} > OUT.TXT"]
    lines += status_chain("STATUS.TXT", "1")
    if reads_back:
        lines.append("SCREEN SCREEN.BIN SAMPLE.BIN CMD.TXT OUT.TXT")
    lines.append("exit")
    with open(os.path.join(drive, "T.BAT"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp437", "replace"))
    return command


def visible(output):
    """GLYPHSET's output for a terminal: CR LF as a newline, the bell and
    other control characters as marks, the rest as code page 437."""
    text = output.replace(b"\r\n", b"\n").decode("cp437")
    marks = {"\a": "<BEL>", "\r": "<CR>"}
    return "".join(marks.get(c, f"^{chr(ord(c) + 64)}") if ord(c) < 32 and c not in "\n\t" else c for c in text)


def run(args, machine, drive, font):
    """Boots DOSBox on `drive`, runs GLYPHSET and reads the screen back."""
    picture = args.picture
    reads_back = machine in READS_BACK
    command = write_dos_drive(args, drive, font, reads_back)
    print(f"DOSBox ({machine}): C:\\>{command}", flush=True)
    try:
        boot(machine, drive, args.dosbox)
    except subprocess.TimeoutExpired:
        remove_stale_picture(picture)
        return fail(DOSBOX_FAILED, "DOSBox did not finish within 2 minutes")

    def read(file):
        path = os.path.join(drive, file)
        return open(path, "rb").read() if os.path.exists(path) else None

    output, status = read("OUT.TXT"), read("STATUS.TXT")
    code = (status or b"").decode("ascii", "replace").strip()[1:]
    if output is None or not code.isdigit():
        remove_stale_picture(picture)
        return fail(DOSBOX_FAILED, "DOSBox did not run the program")
    shown = visible(output)
    sys.stdout.write(shown if shown.endswith("\n") or not shown else shown + "\n")
    print(f"exit status: {code}")
    if not reads_back:
        print(f"no picture: a {machine} machine has no EGA or VGA to read back", flush=True)
        remove_stale_picture(picture)
    elif not os.path.exists(os.path.join(drive, "SCREEN.BIN")):
        remove_stale_picture(picture)
        return fail(DOSBOX_FAILED, "the screen was not read back")
    else:
        failed = draw_picture(args, drive, font)
        if failed is not None:
            return failed
    return int(code)
