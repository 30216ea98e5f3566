#!/usr/bin/env python3
"""`cmake --install BUILD --prefix TMP` and the layout it gives: every file in
its place and nothing else, the DOS files as built, the tool without a
sanitiser runtime, answering --version with the banner's version and
converting a bundled font from where it was installed."""

import subprocess
import sys
import tempfile
from pathlib import Path

from installed_files import Failures, banner_version, expected_files, font_files, parse_build_args

SOURCE = Path(__file__).resolve().parents[2]


def main():
    args = parse_build_args(__doc__)
    failures = Failures()
    want = failures.want

    with tempfile.TemporaryDirectory() as tmp:
        prefix = Path(tmp) / "prefix"
        done = subprocess.run(["cmake", "--install", str(args.build), "--prefix", str(prefix)],
                              capture_output=True, text=True)
        if done.returncode != 0:
            print(done.stdout, done.stderr)
            return 1
        got = {str(p.relative_to(prefix)) for p in prefix.rglob("*") if p.is_file() or p.is_symlink()}
        want_files = expected_files(args.font_list)
        want(got == want_files, f"installed files: missing {sorted(want_files - got)}, "
             f"extra {sorted(got - want_files)}")

        same = {"share/glyphset/GLYPHSET.COM": args.com,
                "share/man/man1/glyphset-font.1": SOURCE / "packaging/glyphset-font.1",
                "share/bash-completion/completions/glyphset-font":
                    SOURCE / "packaging/glyphset-font.bash-completion",
                "share/doc/glyphset/LICENSE": SOURCE / "LICENSE",
                "share/doc/glyphset/copyright": SOURCE / "packaging/copyright",
                "share/doc/glyphset/README.md": SOURCE / "README.md"}
        fnt, licences = font_files(args.font_list)
        same.update({f"share/glyphset/{n}": args.fonts / n for n in fnt + licences})
        for installed, built in same.items():
            path = prefix / installed
            want(path.is_file() and path.read_bytes() == built.read_bytes(), f"{installed} is not {built}")

        version = banner_version(args.com)
        for name in ("GLYPHSET.TXT", "SETFONT.BAT"):
            data = (prefix / "share/glyphset" / name).read_bytes() if (prefix / "share/glyphset" / name).is_file() else b""
            want(data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""), f"{name}: not CR LF text")
        doc = (prefix / "share/glyphset/GLYPHSET.TXT")
        want(doc.is_file() and f"GLYPHSET {version} ".encode() in doc.read_bytes(),
             "GLYPHSET.TXT does not carry the version")

        tool = prefix / "bin/glyphset-font"
        want(tool.stat().st_mode & 0o111 == 0o111, "bin/glyphset-font is not executable by all")
        libraries = subprocess.run(["ldd", str(tool)], capture_output=True, text=True).stdout
        want("libasan" not in libraries and "libubsan" not in libraries,
             f"bin/glyphset-font runs under a sanitiser:\n{libraries}")
        answer = subprocess.run([str(tool), "--version"], capture_output=True, text=True)
        first = answer.stdout.splitlines()[0] if answer.stdout else ""
        want(answer.returncode == 0 and first.endswith(" " + version),
             f"installed --version says {first!r}, the banner v{version}")

        if want(fnt, "no bundled font to convert"):
            source_font = prefix / "share/glyphset" / fnt[0]
            out = Path(tmp) / "OUT.FNT"
            done = subprocess.run([str(tool), "convert", str(source_font), str(out)], capture_output=True)
            want(done.returncode == 0 and out.read_bytes() == source_font.read_bytes(),
                 f"converting the installed {fnt[0]}: status {done.returncode} {done.stderr!r}")
        print(f"SUMMARY: install: {len(got)} files, {len(fnt)} fonts")

    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
