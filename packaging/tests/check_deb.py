#!/usr/bin/env python3
"""The Debian package, built by CPack into a temporary folder from the build's
own CPack configuration (what `cmake --build build --target package` runs),
then read back with dpkg-deb: its name, its control fields (Depends from
dpkg-shlibdeps, Recommends bash-completion), every file in its place under
/usr and nothing else, owned by root with the modes Debian wants, Debian's
copyright and changelog, lintian's overrides; and lintian's verdict with
-I --pedantic, which must show nothing that the overrides do not explain.

It is built four times, the two builds of one commit seconds apart, while
lintian reads the first: every file time is SOURCE_DATE_EPOCH, taken from the
last commit (the changelog's date outside a git checkout) or from the user,
and two builds of one commit are the same bytes. The package is never
installed here."""

import concurrent.futures
import email.utils
import gzip
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import time
from pathlib import Path

from installed_files import Failures, banner_version, expected_files, parse_build_args

SOURCE = Path(__file__).resolve().parents[2]
OVERRIDES = "usr/share/lintian/overrides/glyphset"


def run(*command, **kw):
    return subprocess.run(command, capture_output=True, text=True, **kw)


def commit_time():
    """What SOURCE_DATE_EPOCH is when the user sets none: the last commit's
    time, or the date of the changelog's latest entry outside a checkout."""
    git = run("git", "-C", str(SOURCE), "log", "-1", "--format=%ct")
    if git.returncode == 0 and git.stdout.strip().isdigit():
        return int(git.stdout)
    return changelog_time()


def changelog_time():
    trailer = re.search(r"^ -- .*>  (.*)$", (SOURCE / "packaging/changelog").read_text(), re.M)
    return int(email.utils.parsedate_to_datetime(trailer.group(1)).timestamp())


# (what chooses the file times, the environment's changes, the file time).
# The first two rows build one commit twice: the same bytes.
BUILDS = [
    ("the last commit", {}, commit_time),
    ("the last commit, again", {}, commit_time),
    ("the changelog, outside a git checkout", {"GIT_DIR": "/nonexistent"}, changelog_time),
    ("the user's SOURCE_DATE_EPOCH", {"SOURCE_DATE_EPOCH": "1700000000"}, lambda: 1700000000),
]


def build_deb(build, folder, changes):
    env = {k: v for k, v in os.environ.items() if k not in ("SOURCE_DATE_EPOCH", "GIT_DIR")} | changes
    made = run("cpack", "-G", "DEB", "--config", str(build / "CPackConfig.cmake"), "-B", str(folder), env=env)
    return made, next(Path(folder).glob("*.deb"), None)


def file_times(deb):
    """Every member's time in the package's data archive, by path."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        return {m.name.removeprefix("./"): m.mtime for m in tar.getmembers()}


def check_reproducible(build, tmp, want, with_first):
    """Builds the package as BUILDS says, each build in a folder of its own:
    the first, then the two of other times, then the first's commit again.
    with_first(deb) is given the first package as soon as it is made, to read
    while the others build. Returns the first one."""
    made = {}
    for k in (0, 2, 3, 1):
        what, changes, epoch = BUILDS[k]
        if k == 1:
            time.sleep(max(0.0, 1.1 - (time.monotonic() - first_made)))  # a build's own time would show
        done, deb = build_deb(build, Path(tmp) / f"build{k}", changes)
        if not want(done.returncode == 0 and deb, f"cpack ({what}) made no .deb: {done.stdout}{done.stderr}"):
            return None
        wrong = sorted(p for p, t in file_times(deb).items() if t != epoch())
        want(not wrong, f"file times ({what}): {wrong[:3]} are not {epoch()}")
        made[k] = deb
        if k == 0:
            first_made = time.monotonic()
            with_first(deb)
    want(made[0].read_bytes() == made[1].read_bytes(), "two builds of one commit differ")
    return made[0]


def check_fields(deb, version, arch, want):
    fields = {key: run("dpkg-deb", "-f", str(deb), key).stdout.strip()
              for key in ("Package", "Version", "Architecture", "Maintainer", "Depends", "Recommends",
                          "Section", "Priority", "Description", "Installed-Size")}
    want(fields["Package"] == "glyphset", f"Package {fields['Package']!r}")
    want(fields["Version"] == f"{version}-1", f"Version {fields['Version']!r}, banner v{version}")
    want(fields["Architecture"] == arch, f"Architecture {fields['Architecture']!r}")
    want(re.fullmatch(r"[^<>]+ <[^@\s]+@[^@\s]+\.[a-z]+>", fields["Maintainer"]),
         f"Maintainer {fields['Maintainer']!r}")
    for library in ("libc6", "libstdc++6", "libfreetype6", "libpng16-16", "zlib1g", "libwoff1"):
        want(re.search(rf"(^|, ){re.escape(library)} \(>= [^)]+\)", fields["Depends"]),
             f"Depends {fields['Depends']!r} lacks {library} (>= ...)")
    want("bash-completion" in fields["Recommends"].split(", "), f"Recommends {fields['Recommends']!r}")
    description = fields["Description"].split("\n")
    want(len(description) > 3 and len(description[0]) <= 80, f"Description {description[:2]}")
    return fields


def check_listing(deb, font_list, want):
    """Every file in its place, with its owner and mode; returns the files."""
    files, bad_owner, bad_mode = set(), [], []
    for line in run("dpkg-deb", "-c", str(deb)).stdout.splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        path = path.removeprefix("./")
        if owner != "root/root":
            bad_owner.append(path)
        if mode.startswith("d"):
            want(mode == "drwxr-xr-x", f"directory {path} has mode {mode}")
            continue
        files.add(path)
        wanted = "-rwxr-xr-x" if path == "usr/bin/glyphset-font" else "-rw-r--r--"
        if mode != wanted:
            bad_mode.append(f"{path} {mode}")
    want(not bad_owner, f"not owned by root: {bad_owner}")
    want(not bad_mode, f"modes: {bad_mode}")
    # As installed, but the manual page compressed, Debian's changelog and
    # lintian's overrides, and no LICENSE: the copyright file holds its text.
    installed = {f"usr/{p}" for p in expected_files(font_list)}
    expected = installed - {"usr/share/man/man1/glyphset-font.1", "usr/share/doc/glyphset/LICENSE"} | {
        "usr/share/man/man1/glyphset-font.1.gz", "usr/share/doc/glyphset/changelog.Debian.gz", OVERRIDES}
    want(files == expected, f"package files: missing {sorted(expected - files)}, extra {sorted(files - expected)}")
    return files


def check_tree(deb, tmp, version, want):
    tree = Path(tmp) / "tree"
    run("dpkg-deb", "-x", str(deb), str(tree))
    doc = tree / "usr/share/doc/glyphset"

    def held(path):
        return path.read_bytes() if path.is_file() else b""
    want(held(doc / "copyright") == (SOURCE / "packaging/copyright").read_bytes(),
         "copyright is not packaging/copyright")
    want(b"\nLicense: Expat\n Permission is hereby granted" in held(doc / "copyright"),
         "copyright lacks the Expat licence's text, which LICENSE had")
    changelog = held(doc / "changelog.Debian.gz")
    changelog = gzip.decompress(changelog).decode() if changelog else ""
    want(changelog.startswith(f"glyphset ({version}-1) "), f"changelog starts {changelog[:30]!r}")
    man = held(tree / "usr/share/man/man1/glyphset-font.1.gz")
    want(man and gzip.decompress(man) == (SOURCE / "packaging/glyphset-font.1").read_bytes(),
         "the manual page is not packaging/glyphset-font.1, compressed")
    want(held(tree / OVERRIDES) == (SOURCE / "packaging/lintian-overrides").read_bytes(),
         "lintian's overrides are not packaging/lintian-overrides")
    want(b".debug_info" not in held(tree / "usr/bin/glyphset-font"), "usr/bin/glyphset-font is not stripped")


def check_lintian(deb, want):
    """lintian -I --pedantic: no tag at all, the overridden ones aside,
    which one run shows as O: lines beside any others."""
    verdict = run("lintian", "-I", "--pedantic", "--show-overrides", "--tag-display-limit", "0", str(deb))
    complaints = [line for line in verdict.stderr.splitlines()
                  if line.strip() and "running with root privileges" not in line]
    tags = [line for line in verdict.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
    want(not tags and verdict.returncode == 0 and not complaints, "lintian:\n" + verdict.stdout + verdict.stderr)
    return len(tags), len(re.findall(r"^O: ", verdict.stdout, re.M))


def main():
    args = parse_build_args(__doc__)
    failures = Failures()
    want = failures.want

    version = banner_version(args.com)
    arch = run("dpkg", "--print-architecture").stdout.strip()
    # lintian, the slowest reader, reads the first package while CPack builds the others.
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
        lintian = []
        deb = check_reproducible(args.build, tmp, want,
                                 lambda first: lintian.append(pool.submit(check_lintian, first, want)))
        if deb is None:
            return report(failures)
        want(deb.name == f"glyphset_{version}-1_{arch}.deb", f"the package is named {deb.name}")
        fields = check_fields(deb, version, arch, want)
        files = check_listing(deb, args.font_list, want)
        check_tree(deb, tmp, version, want)
        tags, overridden = lintian[0].result()
        print(f"SUMMARY: Debian package {deb.name}: {deb.stat().st_size:,} bytes, {len(files)} files, "
              f"Installed-Size {fields['Installed-Size']} KiB, the same bytes from two builds of one commit; "
              f"lintian -I --pedantic: {tags} tags, {overridden} overridden with a reason")
    return report(failures)


def report(failures):
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
