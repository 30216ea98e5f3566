#!/usr/bin/env python3
"""Builds GLYPHSET.ZIP (a FreeDOS package) and GLYPHSET.IMG (a 1.44 MB FAT12
data floppy) from the built program, the bundled fonts and the files in
this folder. The archives are made by Info-ZIP's zip and mtools.

Everything is reproducible: each file's time is the last commit's, zip
stores no extra attributes (-X), the floppy's serial number and times come
from that same commit time, and the time zone is UTC throughout.

The sources go into the package as SOURCE/GLYPHSET/SOURCES.ZIP, the files
that git tracks, so the source tree must be a git checkout."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent


class DistError(Exception):
    pass


def git(source, *args):
    result = subprocess.run(["git", "-C", str(source), *args], capture_output=True)
    if result.returncode != 0:
        raise DistError(f"git {' '.join(args)} failed in {source}: "
                        + result.stderr.decode(errors="replace").strip())
    return result.stdout


def check_checkout(source):
    try:
        top = git(source, "rev-parse", "--show-toplevel").decode().strip()
    except (DistError, FileNotFoundError):
        top = None
    if top is None or Path(top).resolve() != source.resolve():
        raise DistError(f"{source} is not a git checkout: SOURCE/GLYPHSET/SOURCES.ZIP "
                        "takes its file list from `git ls-files`; build the package "
                        "from a clone of the repository")


def tracked_files(source):
    """(path, executable) of each tracked file that the working tree has."""
    files = []
    for entry in git(source, "ls-files", "-s", "-z").split(b"\0"):
        if not entry:
            continue
        info, path = entry.decode().split("\t", 1)
        mode = info.split()[0]
        if mode == "160000" or not (source / path).is_file():
            continue                    # a submodule, or deleted and not yet committed
        files.append((path, mode == "100755"))
    return sorted(files)


def program_version(source):
    """"1.3" from the banner's "v1.3"."""
    messages = (source / "app" / "messages.h").read_text()
    match = re.search(r'banner_text\[\] = "[^"]* v(\d+(?:\.\d+)*)\\n', messages)
    if not match:
        raise DistError("no version (vN.N) in the banner in app/messages.h")
    return match.group(1)


def font_list(names):
    """The doc's font list: a line for each code page (the number in the
    name, VGA850E.FNT is code page 850's), its fonts in the order given."""
    lines = {}
    for name in names:
        number = re.search(r"\d+", name)
        lines.setdefault(number.group() if number else "", []).append(name)
    return "".join(f"  {page:4}  {'  '.join(fonts)}\n" for page, fonts in lines.items())


def dos_text(text):
    """The text with CR LF line ends, whatever it had."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("ascii")


def dos_name_ok(name):
    base, dot, ext = name.partition(".")
    return (re.fullmatch(r"[A-Z0-9_\-]{1,8}", base) is not None
            and (not dot or re.fullmatch(r"[A-Z0-9_\-]{1,3}", ext) is not None))


def put(path, data, epoch, executable=False):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    path.chmod(0o755 if executable else 0o644)
    os.utime(path, (epoch, epoch))


def run(command, cwd=None, env=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True)
    if result.returncode != 0:
        raise DistError(f"{command[0]} failed ({result.returncode}): "
                        + (result.stderr or result.stdout).decode(errors="replace").strip())


def zip_tree(root, names, out, env):
    """Info-ZIP archive of `names` (relative to `root`) in this order:
    Deflate at level 9, no directory entries, no extra attributes."""
    out.unlink(missing_ok=True)         # zip would otherwise add to it
    run(["zip", "-X", "-D", "-9", "-q", str(out), *names], cwd=root, env=env)


def make_floppy(files, out, epoch, env):
    out.unlink(missing_ok=True)
    env = dict(env, SOURCE_DATE_EPOCH=str(epoch), MTOOLSRC="/dev/null")
    serial = f"{epoch & 0xFFFFFFFF:08X}"
    run(["mformat", "-i", str(out), "-C", "-f", "1440", "-v", "GLYPHSET", "-N", serial, "::"],
        env=env)
    run(["mcopy", "-m", "-i", str(out), *map(str, files), "::"], env=env)


def build(args):
    source = args.source.resolve()
    check_checkout(source)
    epoch = int(git(source, "log", "-1", "--format=%ct").decode())
    version = program_version(source)
    fonts = [Path(f) for f in args.font]
    licences = [Path(f) for f in args.licence]
    if not fonts:
        raise DistError("no bundled fonts given")
    for f in fonts + licences:
        if not dos_name_ok(f.name):
            raise DistError(f"{f.name}: a bundled font or licence needs an 8.3 upper-case name")

    fields = {
        "@VERSION@": version,
        "@ENTERED_DATE@": time.strftime("%Y-%m-%d", time.gmtime(epoch)),
        "@FONT_LIST@": font_list(f.name for f in fonts),
    }

    def filled(name):
        text = (HERE / name).read_text()
        for key, value in fields.items():
            text = text.replace(key, value)
        return dos_text(text)

    work = args.work
    shutil.rmtree(work, ignore_errors=True)
    env = dict(os.environ, TZ="UTC")

    sources = work / "sources"
    files = tracked_files(source)
    if "LICENSE" not in (path for path, _ in files):
        raise DistError("LICENSE is not a tracked file: SOURCES.ZIP must carry GLYPHSET's licence")
    for path, executable in files:
        put(sources / path, (source / path).read_bytes(), epoch, executable)
    zip_tree(sources, [p for p, _ in files], work / "SOURCES.ZIP", env)

    doc = filled("GLYPHSET.TXT")
    sample = filled("SETFONT.BAT")
    contents = {
        "APPINFO/GLYPHSET.LSM": filled("GLYPHSET.LSM"),
        "BIN/GLYPHSET.COM": args.com.read_bytes(),
        "DOC/GLYPHSET/GLYPHSET.TXT": doc,
        "DOC/GLYPHSET/SETFONT.BAT": sample,
        **{f"FONTS/{f.name}": f.read_bytes() for f in fonts},
        **{f"FONTS/{f.name}": dos_text(f.read_text()) for f in licences},
        "SOURCE/GLYPHSET/SOURCES.ZIP": (work / "SOURCES.ZIP").read_bytes(),
    }
    package = work / "package"
    for name, data in contents.items():
        put(package / name, data, epoch)
    zip_tree(package, sorted(contents), work / "GLYPHSET.ZIP", env)

    floppy = work / "floppy"
    disk = {"GLYPHSET.COM": args.com.read_bytes(), "GLYPHSET.TXT": doc,
            "SETFONT.BAT": sample, **{f.name: f.read_bytes() for f in fonts},
            **{f.name: dos_text(f.read_text()) for f in licences}}
    for name, data in disk.items():
        put(floppy / name, data, epoch)
    make_floppy([floppy / name for name in sorted(disk)], work / "GLYPHSET.IMG", epoch, env)

    # Into place last, so that a failed build leaves no half-made file.
    for name, out in (("GLYPHSET.ZIP", args.zip), ("GLYPHSET.IMG", args.img)):
        os.replace(work / name, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", type=Path, required=True, help="the source tree (a git checkout)")
    parser.add_argument("--com", type=Path, required=True, help="the built GLYPHSET.COM")
    parser.add_argument("--font", action="append", default=[], help="a bundled font (repeat)")
    parser.add_argument("--licence", action="append", default=[],
                        help="a licence file that goes beside the fonts (repeat)")
    parser.add_argument("--work", type=Path, required=True, help="a scratch folder (emptied)")
    parser.add_argument("--zip", type=Path, required=True, help="GLYPHSET.ZIP to write")
    parser.add_argument("--img", type=Path, required=True, help="GLYPHSET.IMG to write")
    args = parser.parse_args()
    try:
        build(args)
    except (DistError, OSError) as e:
        print(f"make_dist: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
