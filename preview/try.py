#!/usr/bin/env python3
"""./try: runs GLYPHSET.COM once in a headless DOSBox, prints what it
printed and its exit status, and draws the emulated screen, read back from
the adapter after the run, to a PNG picture. With --web it serves the web
page instead. Its parts, by job: try_options (the options, the help and
the messages), try_build (packages and the build), try_font (the font and
its DOS name), try_dosbox (the run) and try_picture (the picture)."""

import errno
import os
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "emulator"))
sys.path.insert(0, os.path.join(ROOT, "test_support"))

from try_build import BUILT_FOR_TRY, BUILT_FOR_WEB, PACKAGES, TARGETS, WEB_PACKAGES, ensure_built  # noqa: E402
from try_dosbox import run  # noqa: E402
from try_font import put_font, regular_file  # noqa: E402
from try_options import (MACHINES, NO_FONT, NO_PICTURE, NO_TEMPORARY_ROOM, READS_BACK, USAGE_ERROR,  # noqa: E402
                         WEB_MACHINES, fail, parser, say)
from try_picture import picture_problem  # noqa: E402

# The signals that stop ./try; a closed pipe (SIGPIPE) reaches it as
# BrokenPipeError, since Python ignores SIGPIPE.
STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM)
# What the DOS drive needs free in the temporary folder: the font (or a
# converted one), GLYPHSET and the helpers, and what DOSBox writes back
# (the screen's dump is some 37 KiB), with room to spare.
ROOM_NEEDED = 1 << 20
# The errors of a temporary folder that is full or may not be written.
NO_ROOM_ERRORS = (errno.ENOSPC, errno.EDQUOT, errno.EROFS, errno.EACCES, errno.EPERM)


class Interrupted(Exception):
    """SIGINT or SIGTERM, raised where ./try is, so that every `finally`
    runs: the temporary folder goes and a running DOSBox is ended."""

    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


def interrupted(signum, _frame):
    for s in STOP_SIGNALS:  # a second Ctrl-C does not cut the cleanup short
        signal.signal(s, signal.SIG_IGN)
    raise Interrupted(signum)


def end_by_signal(signum):
    """Ends ./try as `signum` would have, after its cleanup: the shell shows
    128 + the signal's number (130, 141, 143) and stops a loop around it."""
    words = {signal.SIGINT: "interrupted", signal.SIGTERM: "terminated"}.get(signum)
    try:
        if words:
            say(words, sys.stderr)
    except OSError:
        pass  # stderr went with the pipe
    signal.signal(signum, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [signum])
    os.kill(os.getpid(), signum)


def serve(args):
    """./try --web: web/serve.py as a child, so that ./try still ends by the
    signal that stops it; a Ctrl-C reaches both, a SIGTERM ./try alone,
    which passes it on."""
    if args.machine not in (None, *WEB_MACHINES):
        return fail(USAGE_ERROR, f"the page offers {' and '.join(WEB_MACHINES)}, not {args.machine!r}")
    alone = [name for name, given in (("FONT", args.font), ("--test-font", args.test_font),
                                      ("--args", args.args is not None), ("--picture", args.picture),
                                      ("--codepage", args.codepage), ("--for", args.for_)) if given]
    if alone:
        return fail(USAGE_ERROR, f"--web takes only --port and --machine, not {', '.join(alone)}")
    status = None if args.no_build else ensure_built(args, WEB_PACKAGES, ["web"], BUILT_FOR_WEB)
    if status is not None:
        return status
    if args.machine == "ega":
        # The page has no address for a machine: it opens with a VGA.
        say("the page opens with a VGA; choose EGA on the page")
    build = os.path.dirname(os.path.abspath(args.com))
    command = [sys.executable, os.path.join(ROOT, "web", "serve.py"), "--root", os.path.join(build, "web")]
    command += ["--port", str(args.port)] if args.port is not None else []
    sys.stdout.flush()
    server = subprocess.Popen(command)
    try:
        return server.wait()
    except Interrupted as stop:
        # A terminal's Ctrl-C reached the server too; a SIGTERM did not.
        if stop.signum != signal.SIGINT:
            server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        raise


def command_line_problem(args, machine):
    """None, or the status for a command line that cannot run; checked
    before anything is built or booted."""
    if args.port is not None:
        return fail(USAGE_ERROR, "--port goes with --web")
    if machine not in MACHINES:
        return fail(USAGE_ERROR, f"unknown machine {machine!r}; known machines: {', '.join(MACHINES)}")
    if args.font and args.test_font:
        return fail(USAGE_ERROR, "give a FONT or --test-font, not both")
    if args.args is not None:
        if "\r" in args.args or "\n" in args.args:
            return fail(USAGE_ERROR, "--args must be one line")
        if any(c in args.args for c in "%<>|"):
            # The command line is typed into a batch file, whose shell would
            # expand % and take < > | for itself.
            return fail(USAGE_ERROR, "--args cannot hold % < > or |: the batch file that runs GLYPHSET would take them")
    if args.font:
        why = regular_file(args.font)
        if why:
            return fail(NO_FONT, f"{args.font}: {why}")
    why = picture_problem(args.picture)
    if why and machine in READS_BACK:
        return fail(NO_PICTURE, f"--picture {args.picture}: {why}")
    return None


def temporary_parent():
    """$TMPDIR as it is: Python's own choice would quietly take /tmp when
    $TMPDIR cannot be written."""
    return os.environ.get("TMPDIR") or tempfile.gettempdir()


def no_room(parent, error):
    return fail(NO_TEMPORARY_ROOM, f"the temporary folder {parent} cannot hold the DOS drive: "
                                   f"{error.strerror if isinstance(error, OSError) else error}")


def run_in(args, machine, work):
    """Puts the font and GLYPHSET on a DOS drive in `work` and runs it."""
    room = os.statvfs(work)
    if room.f_bavail * room.f_frsize < ROOM_NEEDED:
        return no_room(temporary_parent(), f"less than {ROOM_NEEDED >> 10} KiB free, which the DOS drive needs")
    drive = os.path.join(work, "c")
    os.mkdir(drive)
    font = put_font(args, machine, work, drive)
    if isinstance(font, int):
        return font
    return run(args, machine, drive, font)


def try_font(args):
    """./try without --web: checks the command line, builds, puts the font
    on a DOS drive in a temporary folder and runs GLYPHSET on it."""
    machine = args.machine or "vgaonly"
    args.picture = args.picture or "try.png"
    status = command_line_problem(args, machine)
    if status is None and not args.no_build:
        status = ensure_built(args, PACKAGES, TARGETS, BUILT_FOR_TRY)
    if status is not None:
        return status

    parent = temporary_parent()
    # No signal between making the folder and the `finally` that removes it.
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
    try:
        work = tempfile.mkdtemp(prefix="glyphset-try-", dir=parent)
    except OSError as error:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS)
        return no_room(parent, error)
    try:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS)
        return run_in(args, machine, work)
    except OSError as error:
        if error.errno not in NO_ROOM_ERRORS or not str(error.filename or "").startswith(work):
            raise
        return no_room(parent, error)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    for s in STOP_SIGNALS:
        signal.signal(s, interrupted)
    try:
        args = parser(shutil.which("dosbox") or "dosbox").parse_args()
        status = serve(args) if args.web else try_font(args)
        sys.stdout.flush()  # a closed pipe shows here, not as Python ends
        return status
    except Interrupted as stop:
        end_by_signal(stop.signum)
    except BrokenPipeError:
        end_by_signal(signal.SIGPIPE)


if __name__ == "__main__":
    sys.exit(main())
