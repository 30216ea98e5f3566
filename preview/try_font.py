"""The font that ./try puts on the DOS drive: the file as it is when
glyphset-font identify names it a raw GLYPHSET font, else converted with
glyphset-font convert; under the name that glyphset-name-check makes for
it, which GLYPHSET takes and DOSBox can open."""

import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
from dataclasses import dataclass

from dosbox_run import DOS_DEVICES
from make_test_font import test_font
from try_options import CODE_PAGES, NO_FONT, USAGE_ERROR, fail, say

FONT_BYTES = 4096
# What glyphset-font identify names a GLYPHSET font's format.
RAW = "raw"
# What glyphset-font ends with, besides 0.
CANNOT_CONVERT, TOOL_USAGE, UNKNOWN_FORMAT = 1, 2, 3
# The bundled fonts say their code page in their name: three digits, or
# four (VGA1125E.FNT).
BUNDLED_NAME = re.compile(r"^(?:(?:VGA|TER)(\d{3,4})E?|UNI(\d{3,4})|U(\d{3,4}))\.FNT$")
# The converter's output, named so that GLYPHSET takes it: glyphset-font
# warns of a name that GLYPHSET refuses.
CONVERTED_NAME = "CONVERTD.FNT"
# The files ./try itself puts on the DOS drive or has DOS write there.
OWN_FILES = ["GLYPHSET.COM", "MODE3.COM", "SCREEN.COM", "T.BAT", "CMD.TXT", "OUT.TXT", "STATUS.TXT", "SAMPLE.BIN",
             "SCREEN.BIN"]


@dataclass
class DosFont:
    typed: str             # what GLYPHSET's command line names
    data: bytes            # the file on the DOS drive (its first 4,097 bytes)
    code_page: int | None  # of the sample text; None when not known
    from_user: bool        # False for the test font, whose code page does not matter


def built(args, program):
    """A program of the build that made GLYPHSET.COM."""
    return os.path.join(os.path.dirname(os.path.abspath(args.com)), program)


def tool_run(args, *argv):
    """glyphset-font ARGV...: (its exit status, its stdout, its lines on stderr)."""
    run = subprocess.run([built(args, "glyphset-font"), *argv], capture_output=True, check=False)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace").splitlines()


def dos_name(args, name):
    """How GLYPHSET gets the font file `name`: (what to type, the file's
    name on the DOS drive, notes), as glyphset-name-check makes them."""
    command = [built(args, "glyphset-name-check"), "--dos-name", name]
    command += [word for device in DOS_DEVICES for word in ("--device", device)]
    command += [word for own in OWN_FILES for word in ("--taken", own)]
    lines = subprocess.run(command, capture_output=True, check=True).stdout.decode().splitlines()
    return lines[0], lines[1], lines[2:]


def regular_file(path):
    """None, or why `path` cannot be read as a font: a FIFO or a device
    would block or never end."""
    try:
        if not stat.S_ISREG(os.stat(path).st_mode):
            return "not a regular file"
        with open(path, "rb"):
            return None
    except OSError as e:
        return e.strerror


def convert(args, path, work, machine):
    """Runs glyphset-font convert on `path`; returns (the converted file or
    None, a status to end with or None). On an EGA a font that the EGA cut
    refuses is converted for a VGA, unless --for ega asked for the cut."""
    out = os.path.join(work, CONVERTED_NAME)
    options = ["--codepage", str(args.codepage)] if args.codepage else []
    target = args.for_ or ("ega" if machine == "ega" else None)
    first = options + (["--for", target] if target else [])
    say(f"{path} is not a GLYPHSET font: converting it with glyphset-font convert {shlex.join(first)}".rstrip())
    status, _, lines = tool_run(args, "convert", *first, "--", path, out)
    if status == CANNOT_CONVERT and target == "ega" and not args.for_:
        vga_status, _, vga_lines = tool_run(args, "convert", *options, "--", path, out)
        if vga_status == 0:
            why = lines[-1].removeprefix(f"glyphset-font: {path}: ") if lines else "the EGA cut refuses it"
            say(f"for an EGA, glyphset-font --for ega refuses it ({why}): converted with the VGA placement, "
                "and the EGA shows lines 0-13 of each glyph")
            status, lines = vga_status, vga_lines
    if status == CANNOT_CONVERT:
        say(f"glyphset-font knows the format of {path} but cannot convert it; DOSBox is not started:", sys.stderr)
        for line in lines:
            say(line, sys.stderr)  # the last line is the converter's reason
        return None, NO_FONT
    for line in lines:
        say(line)
    if status == TOOL_USAGE:
        return None, fail(USAGE_ERROR, "glyphset-font refused the command line above")
    if status == UNKNOWN_FORMAT:
        return None, passed_unchanged(path)
    if status != 0:
        return None, fail(NO_FONT, f"glyphset-font ended with exit status {status}")
    return out, None


def passed_unchanged(path):
    say(f"{path} is not a font of a format glyphset-font knows: ./try passes the file to GLYPHSET unchanged")


def picture_code_page(args, path, converted):
    """The code page to write the sample text in, or None when unknown."""
    if args.codepage or converted:
        return args.codepage or 437  # glyphset-font's own default
    fonts = os.path.realpath(os.path.dirname(args.default_font))
    match = BUNDLED_NAME.match(os.path.basename(path))
    if match and os.path.realpath(os.path.dirname(path)) == fonts:
        found = int(next(g for g in match.groups() if g))
        return found if found in CODE_PAGES else None
    return None


def default_font(args, machine):
    """The bundled font, in its EGA cut (NAME E.FNT beside it) on an EGA."""
    stem, extension = os.path.splitext(args.default_font)
    ega_cut = f"{stem}E{extension}"
    return ega_cut if machine == "ega" and os.path.isfile(ega_cut) else args.default_font


def converted_font(args, path, work, machine):
    """(the converted file or None for the file as it is, a status to end
    with or None), as glyphset-font identify tells the file's format."""
    status, name, lines = tool_run(args, "identify", "--", path)
    if status == 0 and name.strip() == RAW and os.path.getsize(path) == FONT_BYTES:
        if args.for_:
            say(f"--for only changes a font that ./try converts; {path} goes to GLYPHSET as it is")
        return None, None
    if status == UNKNOWN_FORMAT:
        for line in lines:
            say(line)
        return None, passed_unchanged(path)
    # Any other format, and a file that identify cannot read through
    # (convert then gives the reason, or reads it as raw).
    return convert(args, path, work, machine)


def put_font(args, machine, work, drive):
    """Puts the font on the DOS drive, converted when it needs to be;
    returns a DosFont, or the status to end with."""
    if args.test_font:
        with open(os.path.join(drive, "TEST.FNT"), "wb") as f:
            f.write(test_font())
        return DosFont("TEST.FNT", test_font(), args.codepage, False)
    path = args.font or default_font(args, machine)
    why = regular_file(path)
    if why:
        return fail(NO_FONT, f"{path}: {why}")
    name = os.path.basename(path)
    converted, status = converted_font(args, path, work, machine)
    if status is not None:
        return status
    if converted:
        name = name.partition(".")[0] + ".FNT"
    typed, on_drive, notes = dos_name(args, name)
    for note in notes:
        say(note)
    shutil.copyfile(converted or path, os.path.join(drive, on_drive))
    with open(os.path.join(drive, on_drive), "rb") as f:
        data = f.read(FONT_BYTES + 1)
    return DosFont(typed, data, picture_code_page(args, path, converted), True)
