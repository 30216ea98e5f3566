#!/usr/bin/env python3
"""The fonts that come with GLYPHSET: three faces, 16 code pages, a 16-line
cut for a VGA and, for two faces, a 14-line cut for an EGA.

Each font is made by `glyphset-font convert` from Debian's own fonts: the
first source in its recipe, then `--fill-from` each of the others in order
for the codes that the earlier ones lack. The recipes were chosen so that
box drawing comes from fonts that draw every line style with a glyph of
its own (console-setup's Full* fonts), and each lists only sources that
give at least one glyph. The build, the tests and the gallery read them
from here.

    bundled_fonts.py --cmake    one line per font for the build:
                                NAME|CODE PAGE|CUT|SOURCE,SOURCE,...
"""
import os
import sys

CONSOLE_FONTS = "/usr/share/consolefonts"
UNIFONT_HEX = "/usr/share/unifont/unifont.hex"
CODE_PAGES = [437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866, 869, 1125]

# face: (what it is, the cuts it has, its licence in a few words)
FACES = {
    "VGA": ("the VGA face of console-setup (`*-VGA16`, `*-VGA14`)", ("vga", "ega"),
            "X11-style licence of Dmitry Bolkhovityanov (VGAFONT.TXT)"),
    "TER": ("based on Terminus Font (console-setup's `*-Terminus16`, `*-Terminus14`)", ("vga", "ega"),
            "SIL Open Font License 1.1 (OFL.TXT)"),
    "UNI": ("GNU Unifont (`unifont.hex`)", ("vga",),
            "GNU GPL 2 or later with the font embedding exception, or SIL OFL 1.1 (UNIFONT.TXT)"),
}

# The licence files that go beside the fonts (fonts/licences/).
LICENCE_FILES = ["OFL.TXT", "UNIFONT.TXT", "VGAFONT.TXT"]

# Font name: its sources, first one first; console-setup's fonts by name.
RECIPES = {
    'VGA437': ['FullGreek-VGA16', 'Uni2-VGA16', 'unifont.hex'],
    'VGA437E': ['FullGreek-VGA14', 'Uni2-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER437': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER437E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI437': ['unifont.hex'],
    'VGA737': ['FullGreek-VGA16', 'unifont.hex'],
    'VGA737E': ['FullGreek-VGA14', 'unifont.hex'],
    'TER737': ['FullGreek-Terminus16', 'unifont.hex'],
    'TER737E': ['FullGreek-Terminus14', 'unifont.hex'],
    'UNI737': ['unifont.hex'],
    'VGA775': ['FullCyrSlav-VGA16', 'Uni1-VGA16', 'unifont.hex'],
    'VGA775E': ['FullCyrSlav-VGA14', 'Uni2-VGA14', 'unifont.hex'],
    'TER775': ['FullCyrSlav-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER775E': ['FullCyrSlav-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI775': ['unifont.hex', 'FullCyrSlav-VGA16'],
    'VGA850': ['FullGreek-VGA16', 'Uni1-VGA16', 'unifont.hex'],
    'VGA850E': ['FullGreek-VGA14', 'Uni2-VGA14', 'Uni1-VGA14', 'unifont.hex'],
    'TER850': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER850E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI850': ['unifont.hex', 'FullGreek-VGA16'],
    'VGA852': ['FullCyrSlav-VGA16', 'FullGreek-VGA16', 'Uni1-VGA16', 'unifont.hex'],
    'VGA852E': ['FullCyrSlav-VGA14', 'FullGreek-VGA14', 'Uni2-VGA14', 'unifont.hex'],
    'TER852': ['FullCyrSlav-Terminus16', 'FullCyrAsia-Terminus16', 'FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER852E': ['FullCyrSlav-Terminus14', 'FullCyrAsia-Terminus14', 'FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI852': ['unifont.hex', 'FullCyrSlav-VGA16'],
    'VGA855': ['FullCyrSlav-VGA16', 'unifont.hex'],
    'VGA855E': ['FullCyrSlav-VGA14', 'unifont.hex'],
    'TER855': ['FullCyrSlav-Terminus16', 'unifont.hex'],
    'TER855E': ['FullCyrSlav-Terminus14', 'unifont.hex'],
    'UNI855': ['unifont.hex', 'FullCyrSlav-VGA16'],
    'VGA857': ['FullGreek-VGA16', 'Lat15-VGA16', 'unifont.hex'],
    'VGA857E': ['FullGreek-VGA14', 'Uni2-VGA14', 'unifont.hex'],
    'TER857': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER857E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI857': ['unifont.hex', 'FullGreek-VGA16'],
    'VGA858': ['FullGreek-VGA16', 'Uni1-VGA16', 'unifont.hex'],
    'VGA858E': ['FullGreek-VGA14', 'Uni2-VGA14', 'Uni1-VGA14', 'unifont.hex'],
    'TER858': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER858E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI858': ['unifont.hex', 'FullGreek-VGA16'],
    'VGA860': ['FullGreek-VGA16', 'Uni2-VGA16', 'unifont.hex'],
    'VGA860E': ['FullGreek-VGA14', 'Uni2-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER860': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER860E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI860': ['unifont.hex'],
    'VGA861': ['FullGreek-VGA16', 'Uni2-VGA16', 'unifont.hex'],
    'VGA861E': ['FullGreek-VGA14', 'Uni2-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER861': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER861E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI861': ['unifont.hex'],
    'VGA862': ['FullGreek-VGA16', 'Hebrew-VGA16', 'unifont.hex'],
    'VGA862E': ['FullGreek-VGA14', 'Hebrew-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER862': ['FullGreek-Terminus16', 'Hebrew-Terminus16', 'unifont.hex'],
    'TER862E': ['FullGreek-Terminus14', 'Hebrew-Terminus14', 'unifont.hex'],
    'UNI862': ['unifont.hex'],
    'VGA863': ['FullGreek-VGA16', 'Uni2-VGA16', 'unifont.hex'],
    'VGA863E': ['FullGreek-VGA14', 'Uni2-VGA14', 'Uni1-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER863': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER863E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI863': ['unifont.hex'],
    'VGA865': ['FullGreek-VGA16', 'Uni2-VGA16', 'unifont.hex'],
    'VGA865E': ['FullGreek-VGA14', 'Uni2-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER865': ['FullGreek-Terminus16', 'Vietnamese-Terminus16', 'unifont.hex'],
    'TER865E': ['FullGreek-Terminus14', 'Vietnamese-Terminus14', 'unifont.hex'],
    'UNI865': ['unifont.hex'],
    'VGA866': ['FullCyrSlav-VGA16', 'unifont.hex'],
    'VGA866E': ['FullCyrSlav-VGA14', 'FullGreek-VGA14', 'unifont.hex'],
    'TER866': ['FullCyrSlav-Terminus16', 'unifont.hex'],
    'TER866E': ['FullCyrSlav-Terminus14', 'unifont.hex'],
    'UNI866': ['unifont.hex'],
    'VGA869': ['FullGreek-VGA16', 'unifont.hex'],
    'VGA869E': ['FullGreek-VGA14', 'FullGreek-Terminus14', 'unifont.hex'],
    'TER869': ['FullGreek-Terminus16', 'unifont.hex'],
    'TER869E': ['FullGreek-Terminus14', 'unifont.hex'],
    'UNI869': ['unifont.hex', 'FullGreek-VGA16'],
    'VGA1125': ['FullCyrSlav-VGA16', 'unifont.hex'],
    'VGA1125E': ['FullCyrSlav-VGA14', 'FullGreek-VGA14', 'unifont.hex'],
    'TER1125': ['FullCyrSlav-Terminus16', 'unifont.hex'],
    'TER1125E': ['FullCyrSlav-Terminus14', 'unifont.hex'],
    'UNI1125': ['unifont.hex'],
}


def face_of(name):
    return name[:3]


def code_page_of(name):
    """The digits after the face: VGA437E is 437, VGA1125E 1125."""
    return int(name[3:].rstrip("E"))


def cut_of(name):
    """"ega" for the 14-line cut (NAME ends in E), else "vga"."""
    return "ega" if name.endswith("E") else "vga"


def source_path(source):
    if source == "unifont.hex":
        return UNIFONT_HEX
    return os.path.join(CONSOLE_FONTS, source + ".psf.gz")


def face_of_source(source):
    """The face a source font belongs to: VGA, TER or UNI."""
    if source == "unifont.hex":
        return "UNI"
    return "TER" if "-Terminus" in source else "VGA"


def convert_arguments(name):
    """glyphset-font's arguments after `convert INPUT OUTPUT`."""
    first, *fills = RECIPES[name]
    args = ["--codepage", str(code_page_of(name)), "--for", cut_of(name)]
    for fill in fills:
        args += ["--fill-from", source_path(fill)]
    return source_path(first), args


def main():
    if sys.argv[1:] != ["--cmake"]:
        print(__doc__, file=sys.stderr)
        return 2
    for name, sources in RECIPES.items():
        print("%s|%d|%s|%s" % (name, code_page_of(name), cut_of(name), ",".join(map(source_path, sources))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
