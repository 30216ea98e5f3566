#!/usr/bin/env python3
"""Reads GLYPHSET.ZIP and GLYPHSET.IMG back and checks what a DOS user gets:
8.3 upper-case names, Deflate, the LSM's fields, the program and the fonts
byte for byte as built, the fonts' licence files beside them (the OFL's
text wherever a font based on Terminus Font goes), a CR LF doc that names every exit status and every
message the program holds, the tracked sources, and a 1.44 MB FAT12 floppy
with the same files and a batch file that tests the highest status first.

The zip is read with Python's zipfile, not with the zip that wrote it; the
floppy's boot record is read here, its files with mtools."""

import argparse
import io
import os
import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

LSM_FIELDS = ("Title", "Version", "Entered-date", "Description", "Keywords", "Author",
              "Maintained-by", "Platforms", "Copying-policy")
DOS_NAME = re.compile(r"[A-Z0-9_\-]{1,8}(\.[A-Z0-9_\-]{1,3})?")
FLOPPY_BYTES = 1440 * 1024


class Checks:
    def __init__(self):
        self.failures = []

    def want(self, ok, what):
        if not ok:
            self.failures.append(what)
        return ok


def is_crlf_text(data):
    """Every line ends with CR LF, including the last; no lone CR or LF."""
    return data.endswith(b"\r\n") and re.search(rb"\r(?!\n)|(?<!\r)\n", data) is None


def program_messages(com):
    """Every line that the program can write, from its image: the C strings
    that end a line (or lead into one that does), and the DOS "$" strings,
    which follow code and so start at their first capital letter or quote.
    A "%s" stands for the file name, written NAME in the doc. Each line comes
    with whether it starts a string that does not follow another's zero."""
    found = []
    for m in re.finditer(rb'([\x20-\x23\x25-\x7e\r\n\x07]{8,})(\x00|\$)', com):
        text = m.group(1)
        if b" " not in text:
            continue                    # a table of characters, not words
        if m.group(2) == b"$":
            start = re.search(rb'[A-Z"]', text)
            text = text[start.start():] if start else b""
        loose_start = m.start() > 0 and com[m.start() - 1] != 0
        for line in text.replace(b"%s", b"NAME").split(b"\n"):
            line = line.strip(b"\r\x07")
            if line:
                found.append((line, loose_start))
            loose_start = False
    return found


def doc_lines(doc):
    return [line.strip() for line in doc.split(b"\r\n")]


def check_lsm(c, lsm, com, entered_date):
    c.want(is_crlf_text(lsm), "LSM: not CR LF text")
    lines = lsm.decode("ascii").split("\r\n")[:-1]
    c.want(lines[:1] == ["Begin3"] and lines[-1:] == ["End"], f"LSM: not Begin3 ... End: {lines}")
    fields = {}
    for line in lines[1:-1]:
        key, colon, value = line.partition(":")
        c.want(colon and key not in fields, f"LSM: line {line!r}")
        fields[key] = value.strip()
    for key in LSM_FIELDS:
        c.want(fields.get(key), f"LSM: no {key}")
    banner_version = re.search(rb"EGA font loader v([0-9.]+)\n", com).group(1).decode()
    c.want(fields.get("Version") == banner_version,
           f"LSM: Version {fields.get('Version')!r}, banner says {banner_version}")
    c.want(fields.get("Entered-date") == entered_date,
           f"LSM: Entered-date {fields.get('Entered-date')!r}, last commit {entered_date}")
    policy = fields.get("Copying-policy", "")
    for licence in ("MIT (GLYPHSET)", "GPL v2 or later", "font embedding exception", "SIL OFL 1.1"):
        c.want(licence in policy, f"LSM: Copying-policy does not say {licence!r}")


def check_doc(c, doc, com, source, fonts, licences):
    c.want(is_crlf_text(doc), "doc: not CR LF text")
    licence = (source / "LICENSE").read_bytes()
    mit = licence[licence.index(b"Copyright"):licence.index(b"SOFTWARE.") + len(b"SOFTWARE.")]
    c.want(b" ".join(mit.split()) in b" ".join(doc.split()), "doc: does not carry LICENSE's MIT text")
    wide = [line for line in doc.split(b"\r\n") if len(line) > 79]
    c.want(not wide, f"doc: lines too wide for an 80-column screen: {wide}")
    lines = doc_lines(doc)
    statuses = [int(m.group(1)) for m in re.finditer(rb"^  ([0-9])  \S", doc, re.M)]
    c.want(statuses == [0, 1, 2, 3, 4, 5], f"doc: statuses listed {statuses}")
    for message, loose_start in program_messages(com):
        # A string that follows code or a table may begin with a byte or two
        # of it: those may be left out.
        forms = [message[drop:] for drop in range(3 if loose_start else 1)]
        c.want(any(form in line for form in forms for line in lines), f"doc: no line with {message!r}")
    for words in (b"80386", b"14 of the 16 lines", b"MODE CO80", b"version 2", b"embedding",
                  b"SIL Open Font License, version 1.1", b"based on Terminus Font", b"glyphset-font",
                  b'Reserved Font Name "Terminus Font"', b"Dmitry Bolkhovityanov"):
        c.want(words in doc, f"doc: does not say {words!r}")
    for f in fonts:
        c.want(re.search(rb"(?<![A-Z0-9])" + re.escape(f.name.encode()) + rb"(?![A-Z0-9])", doc),
               f"doc: does not list {f.name}")
    for f in licences:
        c.want(b"FONTS\\" + f.name.encode() in doc, f"doc: does not name FONTS\\{f.name}")


# What each licence file must hold: the OFL's text and Terminus Font's
# notice with its Reserved Font Name; the X11-style notice of the VGA face;
# Unifont's two licences.
LICENCE_WORDS = {
    "OFL.TXT": (b"SIL OPEN FONT LICENSE Version 1.1", b'Reserved Font Name "Terminus Font"',
                b"Dimitar Toshkov Zhekov", b"based on Terminus Font", b"Modified Version"),
    "VGAFONT.TXT": (b"Dmitry Bolkhovityanov", b"Permission is hereby granted", b"u_vga16.bdf"),
    "UNIFONT.TXT": (b"GNU General Public License", b"font embedding exception", b"OFL.TXT"),
}


def check_licences(c, where, held, licences, fonts):
    """The licence files as the build made them, CR LF; the OFL's text
    wherever a font based on Terminus Font goes."""
    for f in licences:
        data = held.get(f.name)
        c.want(data == dos_text(f.read_bytes()), f"{where}: {f.name} is not the licence file as built")
        for words in LICENCE_WORDS.get(f.name, ()):
            c.want(data is not None and words in data, f"{where}: {f.name} does not say {words!r}")
    names = {f.name for f in licences}
    c.want(set(LICENCE_WORDS) <= names, f"{where}: licence files {sorted(names)}")
    if any(f.name.startswith("TER") for f in fonts):
        c.want("OFL.TXT" in names, f"{where}: fonts based on Terminus Font without OFL.TXT")


def dos_text(data):
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def check_sources(c, sources, source):
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    tracked = sorted(p for p in listed if p and (source / p).is_file())
    with zipfile.ZipFile(io.BytesIO(sources)) as z:
        c.want("LICENSE" in z.namelist(), "SOURCES.ZIP: no LICENSE")
        c.want(sorted(z.namelist()) == tracked, "SOURCES.ZIP: not the tracked files: "
               f"{sorted(set(z.namelist()) ^ set(tracked))}")
        for name in set(z.namelist()) & set(tracked):
            c.want(z.read(name) == (source / name).read_bytes(), f"SOURCES.ZIP: {name} differs")


def check_zip(c, args, fonts, licences, entered_date):
    com = args.com.read_bytes()
    with zipfile.ZipFile(args.zip) as z:
        c.want(z.testzip() is None, "zip: a CRC does not match")
        names = z.namelist()
        for info in z.infolist():
            c.want(all(DOS_NAME.fullmatch(part) for part in info.filename.split("/")),
                   f"zip: {info.filename} is not 8.3 upper case")
            c.want(info.compress_type == zipfile.ZIP_DEFLATED, f"zip: {info.filename} not deflated")
        expected = {"APPINFO/GLYPHSET.LSM", "BIN/GLYPHSET.COM", "DOC/GLYPHSET/GLYPHSET.TXT",
                    "DOC/GLYPHSET/SETFONT.BAT",
                    "SOURCE/GLYPHSET/SOURCES.ZIP", *(f"FONTS/{f.name}" for f in fonts + licences)}
        c.want(set(names) == expected and len(names) == len(expected),
               f"zip: layout {sorted(names)}")
        if not set(names) >= expected:
            return None
        c.want(z.read("BIN/GLYPHSET.COM") == com, "zip: BIN/GLYPHSET.COM is not the build")
        for f in fonts:
            c.want(z.read(f"FONTS/{f.name}") == f.read_bytes(), f"zip: FONTS/{f.name} differs")
        check_licences(c, "zip: FONTS", {f.name: z.read(f"FONTS/{f.name}") for f in licences}, licences, fonts)
        check_lsm(c, z.read("APPINFO/GLYPHSET.LSM"), com, entered_date)
        doc = z.read("DOC/GLYPHSET/GLYPHSET.TXT")
        check_doc(c, doc, com, args.source, fonts, licences)
        check_batch(c, z.read("DOC/GLYPHSET/SETFONT.BAT"))
        check_sources(c, z.read("SOURCE/GLYPHSET/SOURCES.ZIP"), args.source)
        return doc


def check_batch(c, batch):
    c.want(is_crlf_text(batch), "SETFONT.BAT: not CR LF text")
    text = batch.decode("ascii")
    tests = re.findall(r"^IF ERRORLEVEL (\d) GOTO (\w+)\r$", text, re.M)
    c.want([int(n) for n, _ in tests] == [5, 4, 3, 2, 1],
           f"SETFONT.BAT: IF ERRORLEVEL tests {tests}, want 5 down to 1")
    for _, label in tests:
        c.want(re.search(rf"^:{label}\r$", text, re.M) and len(label) <= 8,
               f"SETFONT.BAT: label {label}")


def check_floppy(c, args, fonts, licences, doc):
    image = args.img.read_bytes()
    c.want(len(image) == FLOPPY_BYTES, f"floppy: {len(image)} bytes")
    bpb = (int.from_bytes(image[11:13], "little"), int.from_bytes(image[19:21], "little"),
           image[21], image[54:62])
    c.want(bpb == (512, 2880, 0xF0, b"FAT12   "), f"floppy: boot record {bpb}")
    listing = subprocess.run(["mdir", "-b", "-i", str(args.img), "::"], check=True,
                             capture_output=True).stdout.decode().split()
    names = sorted(n.removeprefix("::/") for n in listing)
    expected = sorted(["GLYPHSET.COM", "GLYPHSET.TXT", "SETFONT.BAT", *(f.name for f in fonts + licences)])
    c.want(names == expected, f"floppy: files {names}")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["mcopy", "-n", "-i", str(args.img), *(f"::{n}" for n in expected), out],
                       check=True, capture_output=True)
        held = {n: (Path(out) / n).read_bytes() for n in expected if (Path(out) / n).exists()}
    c.want(held.get("GLYPHSET.COM") == args.com.read_bytes(), "floppy: GLYPHSET.COM differs")
    c.want(doc is None or held.get("GLYPHSET.TXT") == doc, "floppy: GLYPHSET.TXT is not the doc")
    for f in fonts:
        c.want(held.get(f.name) == f.read_bytes(), f"floppy: {f.name} differs")
    check_licences(c, "floppy", held, licences, fonts)
    check_batch(c, held.get("SETFONT.BAT", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("--zip", "--img", "--com", "--source"):
        parser.add_argument(option, type=Path, required=True)
    parser.add_argument("--font", type=Path, action="append", required=True)
    parser.add_argument("--licence", type=Path, action="append", default=[])
    args = parser.parse_args()
    entered_date = subprocess.run(
        ["git", "-C", str(args.source), "log", "-1", "--date=format-local:%Y-%m-%d",
         "--format=%cd"], check=True, capture_output=True, text=True,
        env=dict(os.environ, TZ="UTC")).stdout.strip()

    c = Checks()
    doc = check_zip(c, args, args.font, args.licence, entered_date)
    check_floppy(c, args, args.font, args.licence, doc)
    for f in c.failures:
        print("FAIL", f)
    print(f"package: {len(c.failures)} failures")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
