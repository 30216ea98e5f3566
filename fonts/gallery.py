#!/usr/bin/env python3
"""docs/FONTS.md, the gallery of the bundled fonts, and the charts it shows
(docs/fonts/NAME.png, copies of the build's `glyphset-font chart` of each).

    gallery.py --charts DIR --docs DIR --write   writes them
    gallery.py --charts DIR --docs DIR --check   says whether they are current
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bundled_fonts  # noqa: E402

REGENERATE = "cmake --build build --target font_gallery"
CUT_WORDS = {"vga": "VGA, 16 lines", "ega": "EGA, lines 0-13"}
FACE_NAMES = {"VGA": "the VGA face", "TER": "based on Terminus Font", "UNI": "GNU Unifont"}
CODE_PAGE_NAMES = {437: "the IBM PC's own (US)", 737: "Greek", 775: "Baltic", 850: "Western European",
                   852: "Central European", 855: "Cyrillic (Serbian, Macedonian, Bulgarian)", 857: "Turkish",
                   858: "Western European with the euro sign", 860: "Portuguese", 861: "Icelandic",
                   862: "Hebrew", 863: "Canadian French", 865: "Nordic", 866: "Cyrillic",
                   869: "Greek (IBM's)", 1125: "Ukrainian"}


def licence_of(name):
    """The licence of one font, from the faces its glyphs come from."""
    faces = {bundled_fonts.face_of_source(s) for s in bundled_fonts.RECIPES[name]}
    own = bundled_fonts.face_of(name)
    if "TER" in faces:
        words = "SIL OFL 1.1"
        if own != "TER":
            words += " (it holds glyphs of Terminus Font)"
        return words
    licence = {"VGA": "X11-style (the VGA face)", "UNI": "GPL 2+ with font embedding exception, or SIL OFL 1.1"}
    others = sorted(faces - {own})
    words = licence[own]
    for face in others:
        words += "; codes from %s: theirs" % FACE_NAMES[face]
    return words


def made_from(name):
    first, *fills = bundled_fonts.RECIPES[name]
    words = "`%s`" % first
    if fills:
        words += ", filled from " + ", ".join("`%s`" % f for f in fills)
    return words


def gallery_text():
    lines = [
        "# The fonts that come with GLYPHSET",
        "",
        "The build makes these %d fonts into `build/fonts/` with `glyphset-font convert`, from"
        % len(bundled_fonts.RECIPES),
        "Debian's fonts: three faces in %d code pages, a 16-line cut for a VGA and, for the VGA"
        % len(bundled_fonts.CODE_PAGES),
        "and Terminus faces, a 14-line cut for an EGA (`--for ega`: every glyph in lines 0-13,",
        "so that an EGA shows it whole and box drawing joins). The codes a font's first source",
        "lacks are taken from the next (`--fill-from`), in the order given; the recipes are in",
        "`fonts/bundled_fonts.py`. Every code that its code page defines has a glyph.",
        "",
        "Each chart is `glyphset-font chart NAME.FNT NAME.png --scale 2`: code *c* at column",
        "*c* mod 16 and row *c* div 16.",
        "",
        "## Faces, cuts and licences",
        "",
        "| Files | Face | Cuts | Licence |",
        "|---|---|---|---|",
    ]
    for face, (what, cuts, licence) in bundled_fonts.FACES.items():
        files = " ".join("`%s<cp>%s.FNT`" % (face, "E" if cut == "ega" else "") for cut in cuts)
        lines.append("| %s | %s | %s | %s |" % (files, what, "; ".join(CUT_WORDS[c] for c in cuts), licence))
    lines += [
        "",
        "The licence files (`fonts/licences/`) go beside the fonts: in `FONTS\\` of the package,",
        "on the floppy and on the page. A code taken from another face keeps that face's licence;",
        "a font that holds glyphs of Terminus Font is under the SIL OFL 1.1 as a whole.",
        "",
        "Where the licences come from: console-setup holds its console fonts public domain and",
        "names the fonts they come from, with their terms (its `copyright.fonts`): the 16-line",
        "VGA glyphs come from `u_vga16.bdf`, under Dmitry Bolkhovityanov's X11-style licence; it",
        "names no 14-line VGA font of its own. Terminus Font is Copyright (c) 2010 Dimitar",
        "Toshkov Zhekov, with Reserved Font Name \"Terminus Font\", under the SIL OFL 1.1:",
        "re-encoded, ours are a Modified Version, so they are called \"based on Terminus Font\"",
        "and never carry that name, and the OFL's text goes beside them. The Unifont authors are",
        "named in Unifont's copyright notice (`/usr/share/doc/unifont/copyright`).",
    ]
    for cp in bundled_fonts.CODE_PAGES:
        names = [n for n in bundled_fonts.RECIPES if bundled_fonts.code_page_of(n) == cp]
        lines += ["", "## Code page %d, %s" % (cp, CODE_PAGE_NAMES[cp]), "",
                  "| Font | Face | Cut | Made from | Licence |", "|---|---|---|---|---|"]
        for name in names:
            lines.append("| `%s.FNT` | %s | %s | %s | %s |" % (
                name, FACE_NAMES[bundled_fonts.face_of(name)], CUT_WORDS[bundled_fonts.cut_of(name)],
                made_from(name), licence_of(name)))
        lines += ["", "| " + " | ".join("`%s.FNT`" % n for n in names) + " |", "|" + "---|" * len(names),
                  "| " + " | ".join("![The chart of %s.FNT](fonts/%s.png)" % (n, n) for n in names) + " |"]
    return "\n".join(lines) + "\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--charts", required=True, help="the folder of the built charts")
    parser.add_argument("--docs", required=True, help="the docs/ folder of the source tree")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--write", action="store_true")
    what.add_argument("--check", action="store_true")
    args = parser.parse_args()

    wanted = {"FONTS.md": gallery_text().encode()}
    for name in bundled_fonts.RECIPES:
        wanted[os.path.join("fonts", name + ".png")] = read(os.path.join(args.charts, name + ".png"))
    chart_dir = os.path.join(args.docs, "fonts")
    stale = [os.path.join("fonts", f) for f in sorted(os.listdir(chart_dir)) if os.path.join("fonts", f) not in wanted] \
        if os.path.isdir(chart_dir) else []

    if args.write:
        os.makedirs(chart_dir, exist_ok=True)
        for path, data in wanted.items():
            with open(os.path.join(args.docs, path), "wb") as f:
                f.write(data)
        for path in stale:
            os.remove(os.path.join(args.docs, path))
        return 0

    differ = [p for p, data in wanted.items()
              if not os.path.exists(os.path.join(args.docs, p)) or read(os.path.join(args.docs, p)) != data]
    for path in differ + stale:
        print("docs/%s is not current with the build" % path)
    if differ or stale:
        print("Regenerate with `%s`, then commit docs/FONTS.md and docs/fonts/." % REGENERATE)
        return 1
    total = sum(len(d) for p, d in wanted.items() if p.endswith(".png"))
    print("SUMMARY: font gallery: %d charts, %d bytes, current" % (len(wanted) - 1, total))
    return 0


if __name__ == "__main__":
    sys.exit(main())
