#!/usr/bin/env python3
"""./try: runs GLYPHSET.COM once in a headless DOSBox, prints what it
printed and its exit status, and draws the emulated screen, read back from
the adapter after the run, to a PNG picture. With --web it serves the web
page instead."""

import argparse
import os
import re
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "emulator"))
sys.path.insert(0, os.path.join(ROOT, "test_support"))

from dosbox_run import DOS_DEVICES, boot, status_chain  # noqa: E402
from make_test_font import test_font  # noqa: E402
from screen_sample import LANGUAGE_LINES, LANGUAGES, sample  # noqa: E402

# DOSBox 0.74's machine types; the ones before "cga" have an EGA or a VGA,
# whose screen and character generator can be read back.
MACHINES = ["vgaonly", "svga_s3", "svga_et3000", "svga_et4000", "svga_paradise", "vesa_nolfb", "vesa_oldvbe",
            "ega", "cga", "tandy", "pcjr", "hercules"]
READS_BACK = MACHINES[:MACHINES.index("cga")]
WEB_MACHINES = ["vgaonly", "ega"]  # the page offers a VGA and an EGA

# ./try's own failures; GLYPHSET itself ends with 0 to 5.
USAGE_ERROR, NO_FONT, DOSBOX_FAILED, NO_PICTURE, MISSING_PACKAGES, BUILD_FAILED, PORT_IN_USE = range(100, 107)
# The signals that stop ./try; a closed pipe (SIGPIPE) reaches it as
# BrokenPipeError, since Python ignores SIGPIPE.
STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM)
# What glyphset-font convert ends with, besides 0.
CANNOT_CONVERT, TOOL_USAGE, UNKNOWN_FORMAT = 1, 2, 3

CODE_PAGES = sorted(LANGUAGE_LINES)
FONT_BYTES = 4096
# A 4,096-byte file is GLYPHSET's own raw format unless it starts like a
# font that glyphset-font reads (PSF1, PSF2, gzip, xz, bzip2, a Windows MZ
# file, an OpenType file) and glyphset-font can read it as that.
SIGNATURES = (b"\x36\x04", b"\x72\xb5\x4a\x86", b"\x1f\x8b", b"\xfd7zXZ\x00", b"BZh", b"MZ",
              b"\x00\x01\x00\x00", b"OTTO", b"true", b"ttcf")
# The bundled fonts say their code page in their name: three digits, or
# four (VGA1125E.FNT).
BUNDLED_NAME = re.compile(r"^(?:(?:VGA|TER)(\d{3,4})E?|UNI(\d{3,4})|U(\d{3,4}))\.FNT$")

# The names DOSBox opens as devices (emulator/dos_devices.txt): a file of
# such a name, whatever its extension, cannot be opened.
DEVICES = re.compile(rf"^({'|'.join(map(re.escape, DOS_DEVICES))})(\..*)?$")
FALLBACK_NAME = "FONT.FNT"
# The converter's output, named so that GLYPHSET takes it: glyphset-font
# warns of a name that GLYPHSET refuses.
CONVERTED_NAME = "CONVERTD.FNT"
# The files ./try itself puts on the DOS drive or has DOS write there.
OWN_FILES = {"GLYPHSET.COM", "MODE3.COM", "SCREEN.COM", "T.BAT", "CMD.TXT", "OUT.TXT", "STATUS.TXT", "SAMPLE.BIN",
             "SCREEN.BIN"}
SCREEN_PLANE2 = 16 + 4000  # where plane 2 starts in the SCREEN helper's dump
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

# What ./try needs to build and run GLYPHSET.COM, and for --web the page:
# purposes of setup/debian_packages.
PACKAGES = ["build", "try"]
WEB_PACKAGES = ["build", "page"]
TARGETS = ["glyphset_com", "dos_helpers", "bundled_fonts", "render_screen", "user_tool", "glyphset-name-check"]
# What a build says before its progress: what it makes, and how long it
# takes the first time (measured on a fresh clone with 4 processors: 52 s
# for ./try, 34 s for the page).
BUILT_FOR_TRY = "GLYPHSET.COM, glyphset-font, the bundled fonts and DOSBox's helpers", "about a minute"
# Debian's emscripten brings its libraries built (a frozen cache), so the
# page's first build compiles only the project's own code.
BUILT_FOR_WEB = "the web page (GLYPHSET.COM, the fonts, DOSBox and the converter in WebAssembly)", "about a minute"
# The build's own progress lines that show work being done; the steps that
# run on every build (the optimised tool's sub-build) say nothing new.
BUILD_WORK = re.compile(r"^\[\s*\d+%\] (?!Built target|Performing|Completed|No \w+ step|Creating directories)")

USAGE = """./try [FONT] [--test-font] [--machine NAME] [--args CMDLINE] [--picture PATH]
             [--codepage CP] [--for vga|ega]
       ./try --web [--port N] [--machine vgaonly|ega]
       ./try --help"""

DESCRIPTION = """\
Builds GLYPHSET.COM when needed, boots DOSBox headless, runs GLYPHSET on
FONT, prints what GLYPHSET printed (the bell as <BEL>) and its exit status,
and whether the adapter's character generator now holds the font; then puts
a sample on the emulated screen and draws what the adapter holds to a PNG.

FONT is a GLYPHSET font (4,096 bytes), or any font that glyphset-font reads
(PSF, Unifont hex, BDF, PCF, Windows FON/FNT, OpenType bitmaps, DOS CPI,
raw, packed by gzip, xz or bzip2 or not), which ./try converts first with
glyphset-font convert and says so. A font whose
format glyphset-font knows but which it cannot convert ends ./try with 101
and the converter's reason, before DOSBox starts; a file of no format it
knows goes to GLYPHSET unchanged, to show what GLYPHSET does with it.
Without FONT it runs the bundled CP437 font. A FONT name that GLYPHSET
refuses, or that holds % < > or | (which the batch file that runs GLYPHSET
cannot pass), becomes FONT.FNT on the DOS drive, and ./try says why."""

EPILOG = f"""\
exit status:
  0-5  GLYPHSET's own exit status
  {USAGE_ERROR}  a usage error
  {NO_FONT}  the font file cannot be read (missing, not a regular file), or
       glyphset-font knows its format but cannot convert it
  {DOSBOX_FAILED}  DOSBox did not run the program or read back the screen
  {NO_PICTURE}  the picture cannot be drawn or written
  {MISSING_PACKAGES}  missing Debian packages (as root ./try installs them)
  {BUILD_FAILED}  the build failed
  {PORT_IN_USE}  --web: the port cannot be used (choose another with --port)
  130  interrupted by Ctrl-C (SIGINT), 143 by SIGTERM, 141 by a closed pipe
       (./try | head): ./try first removes its temporary folder and ends the
       DOSBox it started, then ends by that signal, which a shell shows as
       128 + its number"""


def say(message, file=sys.stdout):
    print(f"./try: {message}", file=file, flush=True)


def fail(status, message):
    say(message, sys.stderr)
    return status


class Parser(argparse.ArgumentParser):
    def error(self, message):
        self.print_usage(sys.stderr)
        say(message, sys.stderr)
        sys.exit(USAGE_ERROR)


def code_page(text):
    digits = text[2:] if text[:2].lower() == "cp" else text
    if not digits.isdigit() or int(digits) not in CODE_PAGES:
        raise argparse.ArgumentTypeError(f"{text!r} is not a code page ./try knows: "
                                         f"{', '.join(map(str, CODE_PAGES))}")
    return int(digits)


def port_number(text):
    if not text.isdigit() or int(text) > 65535:
        raise argparse.ArgumentTypeError(f"{text!r} is not a port number (0-65535)")
    return int(text)


def parser():
    p = Parser(prog="./try", usage=USAGE, description=DESCRIPTION, epilog=EPILOG,
               formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("font", nargs="?", metavar="FONT", help="the font file (default: the bundled CP437 font)")
    p.add_argument("--test-font", action="store_true",
                   help="the project's test font, which shows each character's code in hexadecimal")
    p.add_argument("--machine", metavar="NAME", type=str.lower,
                   help=f"the DOSBox machine type (default vgaonly): {', '.join(MACHINES)}; cga, tandy, pcjr "
                        "and hercules give no picture; --machine ega runs the EGA cut of the bundled font and "
                        "converts with --for ega, or for a VGA when the EGA cut refuses a font inked over more "
                        "than 14 lines (the EGA then shows lines 0-13)")
    p.add_argument("--args", metavar="CMDLINE",
                   help="GLYPHSET's whole command line instead of the font's name ('' for none); "
                        "it may not hold %% < > or |")
    p.add_argument("--picture", metavar="PATH", help="where to write the picture (default try.png)")
    p.add_argument("--codepage", metavar="CP", type=code_page,
                   help=f"the font's code page ({', '.join(map(str, CODE_PAGES))}; 866, cp866 or CP866): the "
                        "sample text is written in it, and a font ./try converts is laid out in it")
    p.add_argument("--for", dest="for_", metavar="vga|ega", type=str.lower, choices=["vga", "ega"],
                   help="for a font ./try converts: ega puts every glyph in lines 0-13 and refuses a font inked "
                        "over more (default vga, or ega with --machine ega)")
    p.add_argument("--web", action="store_true",
                   help="build the web page and serve it on 127.0.0.1 until Ctrl-C")
    p.add_argument("--port", metavar="N", type=port_number,
                   help="with --web: the port (default 8437; 0 picks a free one)")
    # Where the build puts what ./try runs; given by the ./try script.
    p.add_argument("--com", required=True, help=argparse.SUPPRESS)
    p.add_argument("--helpers", required=True, help=argparse.SUPPRESS)
    p.add_argument("--renderer", required=True, help=argparse.SUPPRESS)
    p.add_argument("--default-font", required=True, help=argparse.SUPPRESS)
    p.add_argument("--dosbox", default=shutil.which("dosbox") or "dosbox", help=argparse.SUPPRESS)
    p.add_argument("--no-build", action="store_true", help=argparse.SUPPRESS)  # the tests run what CTest built
    return p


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


def run_build_step(command, log, progress):
    """Runs one step of the build, its output into `log` and its progress
    lines through `progress`; returns its exit status. The build runs in a
    process group of its own, which an interruption ends whole (make's
    compilers too)."""
    step = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        for line in step.stdout:
            log.write(line)
            progress(line.decode("utf-8", "replace").rstrip())
        return step.wait()
    except BaseException:
        try:
            os.killpg(step.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass  # the whole group had ended
        step.wait()
        raise
    finally:
        step.stdout.close()


def ensure_built(args, packages, targets, built):
    """Installs or names missing packages (setup/need_packages) and builds
    `targets`; returns None or the status to end with. `built` says what
    the targets are and how long their first build takes: that line comes
    before the build's progress, at once on a first build, otherwise with
    the first thing the build really has to make."""
    script = 'source "$1" && shift && need_packages_for "$@"'
    need = subprocess.run(["bash", "-c", script, "./try", os.path.join(ROOT, "setup", "need_packages"), *packages],
                          check=False)
    if need.returncode != 0:
        return MISSING_PACKAGES
    build = os.path.dirname(os.path.abspath(args.com))
    announced = []

    def announce():
        if not announced:
            announced.append(True)
            say(f"building {built[0]} in {build} (a first build takes {built[1]}; later ones only what changed)")

    def progress(line):
        if BUILD_WORK.match(line):
            announce()
            print(line, flush=True)

    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        announce()
    # CMAKE_BUILD_PARALLEL_LEVEL, when set, chooses the jobs; else one a processor.
    jobs = [] if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") else ["-j", str(os.cpu_count() or 1)]
    with tempfile.TemporaryFile() as log:
        for command in (["cmake", "-S", ROOT, "-B", build],
                        ["cmake", "--build", build, *jobs, "--target", *targets]):
            if run_build_step(command, log, progress) != 0:
                log.seek(0)
                sys.stderr.buffer.write(log.read())
                return fail(BUILD_FAILED, "the build failed")
    return None


def serve(args):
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
    os.execv(sys.executable, command)


def dos_name(name, name_check):
    """How GLYPHSET gets the font file `name`: (what to type, the file's
    name on the DOS drive, notes). The name is kept whenever GLYPHSET's own
    rule takes it and DOSBox can open it; otherwise it is FONT.FNT."""
    def fallback(why):
        return FALLBACK_NAME, FALLBACK_NAME, [f"{why}; it is {FALLBACK_NAME} on the DOS drive"]

    for c in "%<>|":
        if c in name:  # ./try types the name into a batch file
            return fallback(f"{name!r} holds {c}, which the batch file that runs GLYPHSET cannot pass")
    if "\\" in name or ":" in name:
        return fallback(f"{name!r} would name a directory or a drive on DOS")
    check = subprocess.run([name_check, name], capture_output=True, check=False)
    if check.returncode != 0:  # glyphset-name-check prints the rule's reason
        return fallback(f"GLYPHSET refuses the name {name!r} ({check.stdout.decode().strip()})")
    if name.count(".") > 1:
        return fallback(f"DOSBox cannot open a file whose name has two dots, as {name!r}")
    base, dot, extension = name.partition(".")
    notes = []
    if not dot:
        extension = "FNT"
        notes.append(f"GLYPHSET adds .FNT to a name without a dot: {name} is {name.upper()}.FNT on the DOS drive")
    elif len(base) > 8:
        notes.append(f"DOS reads the first 8 characters of {name}: it is {base[:8].upper()}.{extension.upper()} "
                     "on the DOS drive")
    on_drive = (base[:8] + ("." + extension if extension else "")).upper()
    if DEVICES.match(on_drive):
        return fallback(f"{on_drive} is a DOS device")
    if on_drive in OWN_FILES:
        return fallback(f"{name!r} is the name of one of ./try's own files")
    return name, on_drive, notes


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


def run_converter(tool, options, path, out):
    """glyphset-font convert OPTIONS PATH OUT: (its exit status, its lines
    on stderr)."""
    run = subprocess.run([tool, "convert", *options, "--", path, out], capture_output=True, check=False)
    return run.returncode, run.stderr.decode("utf-8", "replace").splitlines()


def convert(args, path, work, machine):
    """Runs glyphset-font convert on `path`; returns (the converted file or
    None, a status to end with or None). On an EGA a font that the EGA cut
    refuses is converted for a VGA, unless --for ega asked for the cut."""
    tool = os.path.join(os.path.dirname(os.path.abspath(args.com)), "glyphset-font")
    out = os.path.join(work, CONVERTED_NAME)
    options = ["--codepage", str(args.codepage)] if args.codepage else []
    target = args.for_ or ("ega" if machine == "ega" else None)
    first = options + (["--for", target] if target else [])
    say(f"{path} is not a GLYPHSET font: converting it with glyphset-font convert {shlex.join(first)}".rstrip())
    status, lines = run_converter(tool, first, path, out)
    if status == CANNOT_CONVERT and target == "ega" and not args.for_:
        vga_status, vga_lines = run_converter(tool, options, path, out)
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
        say(f"{path} is not a font of a format glyphset-font knows: ./try passes the file to GLYPHSET unchanged")
        return None, None
    if status != 0:
        return None, fail(NO_FONT, f"glyphset-font ended with exit status {status}")
    return out, None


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


def visible(output):
    """GLYPHSET's output for a terminal: CR LF as a newline, the bell and
    other control characters as marks, the rest as code page 437."""
    text = output.replace(b"\r\n", b"\n").decode("cp437")
    marks = {"\a": "<BEL>", "\r": "<CR>"}
    return "".join(marks.get(c, f"^{chr(ord(c) + 64)}") if ord(c) < 32 and c not in "\n\t" else c for c in text)


def default_font(args, machine):
    """The bundled font, in its EGA cut (NAME E.FNT beside it) on an EGA."""
    stem, extension = os.path.splitext(args.default_font)
    ega_cut = f"{stem}E{extension}"
    return ega_cut if machine == "ega" and os.path.isfile(ega_cut) else args.default_font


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


@dataclass
class DosFont:
    typed: str             # what GLYPHSET's command line names
    data: bytes            # the file on the DOS drive (its first 4,097 bytes)
    code_page: int | None  # of the sample text; None when not known
    from_user: bool        # False for the test font, whose code page does not matter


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
    with open(path, "rb") as f:
        head = f.read(max(map(len, SIGNATURES)))
    converted = None
    if os.path.getsize(path) != FONT_BYTES or head.startswith(SIGNATURES):
        converted, status = convert(args, path, work, machine)
        if status is not None:
            return status
    elif args.for_:
        say(f"--for only changes a font that ./try converts; {path} goes to GLYPHSET as it is")
    if converted:
        name = name.partition(".")[0] + ".FNT"
    name_check = os.path.join(os.path.dirname(os.path.abspath(args.com)), "glyphset-name-check")
    typed, on_drive, notes = dos_name(name, name_check)
    for note in notes:
        say(note)
    shutil.copyfile(converted or path, os.path.join(drive, on_drive))
    with open(os.path.join(drive, on_drive), "rb") as f:
        data = f.read(FONT_BYTES + 1)
    return DosFont(typed, data, picture_code_page(args, path, converted), True)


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

    # No signal between making the folder and the `finally` that removes it.
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)
    work = tempfile.mkdtemp(prefix="glyphset-try-")
    try:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS)
        drive = os.path.join(work, "c")
        os.mkdir(drive)
        font = put_font(args, machine, work, drive)
        if isinstance(font, int):
            return font
        return run(args, machine, drive, font)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    for s in STOP_SIGNALS:
        signal.signal(s, interrupted)
    try:
        args = parser().parse_args()
        status = serve(args) if args.web else try_font(args)
        sys.stdout.flush()  # a closed pipe shows here, not as Python ends
        return status
    except Interrupted as stop:
        end_by_signal(stop.signum)
    except BrokenPipeError:
        end_by_signal(signal.SIGPIPE)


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
    if output is None or status is None:
        remove_stale_picture(picture)
        return fail(DOSBOX_FAILED, "DOSBox did not run the program")
    shown = visible(output)
    sys.stdout.write(shown if shown.endswith("\n") or not shown else shown + "\n")
    code = status.decode().strip()[1:]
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
    return int(code) if code.isdigit() else DOSBOX_FAILED


if __name__ == "__main__":
    sys.exit(main())
