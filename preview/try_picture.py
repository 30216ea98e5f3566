"""./try's picture: the screen that the SCREEN helper read back from the
adapter, drawn to a PNG by the renderer, and whether character generator
block 0 holds the font that went in."""

import os
import subprocess
import sys

from screen_sample import LANGUAGES
from try_options import NO_PICTURE, fail, say

SCREEN_PLANE2 = 16 + 4000  # where plane 2 starts in the SCREEN helper's dump
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def picture_problem(path):
    """None, or why the picture cannot be written at `path`."""
    folder = os.path.dirname(os.path.abspath(path))
    if not os.path.isdir(folder):
        return f"no such folder {folder}"
    if os.path.isdir(path):
        return "a folder"
    if os.path.exists(path) and not os.path.isfile(path):
        return "not a regular file"
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read(len(PNG_SIGNATURE)) != PNG_SIGNATURE:
                return "not a PNG picture, which ./try would write over"
    if not os.access(folder, os.W_OK | os.X_OK):
        return f"cannot write into {folder}"
    return None


def remove_stale_picture(path):
    """The picture at `path` is from an earlier run: a PNG there is removed,
    anything else is left and named."""
    if not os.path.lexists(path):
        return
    if not os.path.islink(path) and os.path.isfile(path):
        with open(path, "rb") as f:
            is_png = f.read(len(PNG_SIGNATURE)) == PNG_SIGNATURE
        if is_png:
            os.remove(path)
            say(f"{path} was an earlier run's picture: removed")
            return
    say(f"{path} is not from this run")


def draw_picture(args, drive, font):
    """Says whether the adapter holds the font and draws the screen it read
    back; returns None or the status to end with."""
    with open(os.path.join(drive, "SCREEN.BIN"), "rb") as f:
        plane = f.read()[SCREEN_PLANE2:SCREEN_PLANE2 + 8192]
    block0 = b"".join(plane[c * 32:c * 32 + 16] for c in range(256))
    holds = "holds the font" if block0 == font.data else "does not hold the font"
    print(f"read back from the adapter: character generator block 0 {holds}", flush=True)
    rendered = subprocess.run([args.renderer, os.path.join(drive, "SCREEN.BIN"), args.picture],
                              capture_output=True, check=False)
    sys.stdout.write(rendered.stdout.decode("utf-8", "replace"))
    if rendered.returncode != 0:
        for line in rendered.stderr.decode("utf-8", "replace").splitlines():
            say(line, sys.stderr)
        return fail(NO_PICTURE, "the picture was not drawn")
    if font.code_page:
        print(f"sample text: code page {font.code_page} ({LANGUAGES[font.code_page]})")
    elif font.from_user:
        say("the sample text is in code page 437: the font's code page is not known "
            "(--codepage CP names it)")
    return None
