"""./try's options, its help and exit statuses, and how it speaks: every
line it writes of its own starts with "./try: "."""

import argparse
import sys

from screen_sample import LANGUAGE_LINES

# DOSBox 0.74's machine types; the ones before "cga" have an EGA or a VGA,
# whose screen and character generator can be read back.
MACHINES = ["vgaonly", "svga_s3", "svga_et3000", "svga_et4000", "svga_paradise", "vesa_nolfb", "vesa_oldvbe",
            "ega", "cga", "tandy", "pcjr", "hercules"]
READS_BACK = MACHINES[:MACHINES.index("cga")]
WEB_MACHINES = ["vgaonly", "ega"]  # the page offers a VGA and an EGA

# ./try's own failures; GLYPHSET itself ends with 0 to 5.
(USAGE_ERROR, NO_FONT, DOSBOX_FAILED, NO_PICTURE, MISSING_PACKAGES, BUILD_FAILED, PORT_IN_USE,
 NO_TEMPORARY_ROOM) = range(100, 108)

CODE_PAGES = sorted(LANGUAGE_LINES)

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
glyphset-font convert and says so: glyphset-font identify tells which a
file is, so that a 4,096-byte file of another format is converted too. A
font whose format glyphset-font knows but which it cannot convert ends
./try with 101 and the converter's reason, before DOSBox starts; a file of
no format it knows goes to GLYPHSET unchanged, to show what GLYPHSET does
with it. Without FONT it runs the bundled CP437 font. A FONT name that
GLYPHSET refuses, or that holds % < > or | (which the batch file that runs
GLYPHSET cannot pass), becomes FONT.FNT on the DOS drive, and ./try says
why. Its DOS drive is a folder under $TMPDIR (else /tmp), removed at the
end."""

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
  {NO_TEMPORARY_ROOM}  the temporary folder ($TMPDIR, else /tmp) cannot be written or
       is full
  130  interrupted by Ctrl-C (SIGINT), 143 by SIGTERM, 141 by a closed pipe
       (./try | head): ./try first removes its temporary folder and ends the
       DOSBox, the build or the server (--web) it started, then ends by
       that signal, which a shell shows as 128 + its number"""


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


def parser(dosbox):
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
    p.add_argument("--dosbox", default=dosbox, help=argparse.SUPPRESS)
    p.add_argument("--no-build", action="store_true", help=argparse.SUPPRESS)  # the tests run what CTest built
    return p
