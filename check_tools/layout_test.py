#!/usr/bin/env python3
"""Holds the layout tables against the tree: in docs/LAYOUT.md, every
folder that git tracks files in, to two levels, has its row, and every row
names such a folder; the README's short table names each top folder once.
Usage: layout_test.py --source DIR"""

import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "test_support"))
from git_checkout import checkout_source  # noqa: E402
from report import report  # noqa: E402

ROW = re.compile(r"^\| `([^`]+)/` \|")
# A row of the README's short table: one folder or several in its first cell.
README_ROW = re.compile(r"^\| (`[^`|]+/`(?:, `[^`|]+/`)*) \|")


def tracked_folders(source):
    files = subprocess.run(["git", "-C", str(source), "ls-files"], capture_output=True, text=True,
                           check=True).stdout.split("\n")
    folders = set()
    for parts in (f.split("/") for f in files if "/" in f):
        folders.add(parts[0])
        if len(parts) > 2:
            folders.add("/".join(parts[:2]))
    return folders


def main():
    source = checkout_source(__doc__)
    if source is None:
        return 0
    text = (source / "docs" / "LAYOUT.md").read_text(encoding="utf-8")
    rows = [m.group(1) for m in map(ROW.match, text.splitlines()) if m]
    folders = tracked_folders(source)
    failures = [f"docs/LAYOUT.md has no row for {f}/" for f in sorted(folders - set(rows))]
    failures += [f"docs/LAYOUT.md has a row for {r}/, where git tracks nothing" for r in sorted(set(rows) - folders)]
    failures += [f"docs/LAYOUT.md has two rows for {r}/" for r in sorted({r for r in rows if rows.count(r) > 1})]
    readme = (source / "README.md").read_text(encoding="utf-8")
    named = [f for m in map(README_ROW.match, readme.splitlines()) if m for f in re.findall(r"`([^`]+)/`", m.group(1))]
    top = {f for f in folders if "/" not in f}
    failures += [f"README.md's table does not name {f}/" for f in sorted(top - set(named))]
    failures += [f"README.md's table names {f}/, where git tracks nothing" for f in sorted(set(named) - top)]
    failures += [f"README.md's table names {f}/ twice" for f in sorted({f for f in named if named.count(f) > 1})]
    return report(failures, f"SUMMARY: layout: {len(rows)} folders in docs/LAYOUT.md, {len(named)} in the README, "
                            f"{len(folders)} tracked, {len(failures)} differences")


if __name__ == "__main__":
    sys.exit(main())
