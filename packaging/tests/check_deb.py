#!/usr/bin/env python3
"""The Debian package, built by CPack into a temporary folder from the build's
own CPack configuration (what `cmake --build build --target package` runs),
then read back with dpkg-deb: its name, its control fields (Depends from
dpkg-shlibdeps), every file in its place under /usr and nothing else, owned by
root with the modes Debian wants, Debian's copyright and changelog; and
lintian's verdict, which must hold no error. The warnings lintian still gives
are printed as a summary line. The package is never installed here."""

import gzip
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from installed_files import Failures, banner_version, expected_files, parse_build_args

SOURCE = Path(__file__).resolve().parents[2]


def run(*command, **kw):
    return subprocess.run(command, capture_output=True, text=True, **kw)


def main():
    args = parse_build_args(__doc__)
    failures = Failures()
    want = failures.want

    version = banner_version(args.com)
    arch = run("dpkg", "--print-architecture").stdout.strip()
    with tempfile.TemporaryDirectory() as tmp:
        made = run("cpack", "-G", "DEB", "--config", str(args.build / "CPackConfig.cmake"), "-B", tmp)
        deb = Path(tmp) / f"glyphset_{version}-1_{arch}.deb"
        if not want(made.returncode == 0 and deb.is_file(),
                    f"cpack made no {deb.name}: {made.stdout}{made.stderr}"):
            return report(failures)

        fields = {key: run("dpkg-deb", "-f", str(deb), key).stdout.strip()
                  for key in ("Package", "Version", "Architecture", "Maintainer", "Depends",
                              "Section", "Priority", "Description", "Installed-Size")}
        want(fields["Package"] == "glyphset", f"Package {fields['Package']!r}")
        want(fields["Version"] == f"{version}-1", f"Version {fields['Version']!r}, banner v{version}")
        want(fields["Architecture"] == arch, f"Architecture {fields['Architecture']!r}")
        want(re.fullmatch(r"[^<>]+ <[^@\s]+@[^@\s]+\.[a-z]+>", fields["Maintainer"]),
             f"Maintainer {fields['Maintainer']!r}")
        for library in ("libc6", "libstdc++6", "libfreetype6", "libpng16-16", "zlib1g"):
            want(re.search(rf"(^|, ){re.escape(library)} \(>= [^)]+\)", fields["Depends"]),
                 f"Depends {fields['Depends']!r} lacks {library} (>= ...)")
        description = fields["Description"].split("\n")
        want(len(description) > 3 and len(description[0]) <= 80, f"Description {description[:2]}")

        listing = run("dpkg-deb", "-c", str(deb)).stdout.splitlines()
        files, bad_owner, bad_mode = set(), [], []
        for line in listing:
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
        # As installed, but the manual page compressed, and Debian's changelog.
        expected = {f"usr/{p}" for p in expected_files(args.font_list)} - {"usr/share/man/man1/glyphset-font.1"} | {
            "usr/share/man/man1/glyphset-font.1.gz", "usr/share/doc/glyphset/changelog.Debian.gz"}
        want(files == expected, f"package files: missing {sorted(expected - files)}, extra {sorted(files - expected)}")

        tree = Path(tmp) / "tree"
        run("dpkg-deb", "-x", str(deb), str(tree))
        doc = tree / "usr/share/doc/glyphset"

        def held(path):
            return path.read_bytes() if path.is_file() else b""
        want(held(doc / "copyright") == (SOURCE / "packaging/copyright").read_bytes(),
             "copyright is not packaging/copyright")
        changelog = held(doc / "changelog.Debian.gz")
        changelog = gzip.decompress(changelog).decode() if changelog else ""
        want(changelog.startswith(f"glyphset ({version}-1) "), f"changelog starts {changelog[:30]!r}")
        man = held(tree / "usr/share/man/man1/glyphset-font.1.gz")
        want(man and gzip.decompress(man) == (SOURCE / "packaging/glyphset-font.1").read_bytes(),
             "the manual page is not packaging/glyphset-font.1, compressed")
        want(b".debug_info" not in held(tree / "usr/bin/glyphset-font"), "usr/bin/glyphset-font is not stripped")

        verdict = run("lintian", "--tag-display-limit", "0", str(deb))
        complaints = [line for line in verdict.stderr.splitlines()
                      if line.strip() and "running with root privileges" not in line]
        tags = [line for line in verdict.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
        errors = [t for t in tags if t.startswith("E: ")]
        warnings = [t.split(": ", 2)[2] for t in tags if t.startswith("W: ")]
        want(not errors and verdict.returncode in (0, 1) and not complaints,
             "lintian:\n" + verdict.stdout + verdict.stderr)
        size = deb.stat().st_size
        print(f"SUMMARY: Debian package {deb.name}: {size:,} bytes, {len(files)} files, "
              f"Installed-Size {fields['Installed-Size']} KiB, lintian {len(errors)} errors, "
              f"{len(warnings)} warnings" + (": " + "; ".join(warnings) if warnings else ""))
    return report(failures)


def report(failures):
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
