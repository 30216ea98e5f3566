"""What `cmake --install` and the Debian package hold, shared by their tests:
the files each must have, given the build's fonts, and the version that
GLYPHSET.COM's banner shows."""

import argparse
import re
from pathlib import Path

# The font build chooses the fonts; their licence files lie beside them.
LICENCE_NAME = re.compile(r".*(\.TXT|\.txt|LICEN[CS]E.*|COPYING.*)$|^OFL.*")


def banner_version(com):
    """"1.3" from the banner in the built GLYPHSET.COM."""
    match = re.search(rb"EGA font loader v([0-9]+(?:\.[0-9]+)*)\n", Path(com).read_bytes())
    if not match:
        raise SystemExit(f"{com}: no banner with a version")
    return match.group(1).decode()


def font_files(font_list):
    """(fonts, licence files) that the font build lists, by name."""
    names = sorted(line for line in Path(font_list).read_text().splitlines() if line)
    return ([n for n in names if n.endswith(".FNT")],
            [n for n in names if not n.endswith(".FNT") and LICENCE_NAME.match(n)])


def expected_files(font_list):
    """Every file of an install, relative to its prefix."""
    fnt, licences = font_files(font_list)
    files = {"bin/glyphset-font", "share/man/man1/glyphset-font.1",
             "share/bash-completion/completions/glyphset-font",
             "share/glyphset/GLYPHSET.COM", "share/glyphset/GLYPHSET.TXT", "share/glyphset/SETFONT.BAT",
             "share/doc/glyphset/README.md", "share/doc/glyphset/LICENSE", "share/doc/glyphset/copyright"}
    files |= {f"share/glyphset/{n}" for n in fnt + licences}
    files |= {f"share/doc/glyphset/{n}" for n in licences}
    return files


class Failures(list):
    """What a test found wrong so far."""

    def want(self, ok, what):
        """Notes `what` unless `ok`; returns `ok`."""
        if not ok:
            self.append(what)
        return ok


def parse_build_args(description):
    """The command line that the install and package tests share: the build,
    its GLYPHSET.COM, its fonts folder and the font build's list of names."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--com", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, required=True, help="the folder of the built fonts")
    parser.add_argument("--font-list", type=Path, required=True, help="the names of the bundled fonts and licences")
    return parser.parse_args()
