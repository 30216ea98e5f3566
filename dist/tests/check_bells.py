#!/usr/bin/env python3
"""Which of GLYPHSET's messages end with the bell, as the built program
holds them, against what the README and GLYPHSET.TXT say. Both docs mark
each message that ends with the bell by "<BEL>", and no other: GLYPHSET.TXT
right after it, the README where the program writes it, after the line's
CR LF (a line break in its table, as ./try shows the bell on a line of its
own). Each has one sentence that names the statuses whose messages end
with the bell, which must be exactly those."""

import argparse
import re
import sys
from pathlib import Path

MARK = b"<BEL>"
# In the README's table: the message's code, a line break, the bell's code.
README_MARK = b"`<br>`<BEL>`"


def messages(com):
    """(text forms, ends with the bell, the bell follows a CR LF) for each
    line the program can write: its
    C strings and DOS "$" strings, "%s" written NAME as the docs write it.
    A string may start with a byte or two of what precedes it (code, or a
    table), which the docs need not have: each comes with its forms."""
    found = []
    for m in re.finditer(rb"[\x20-\x7e\r\n\x07]{8,}(?=[\x00$])", com):
        for line in re.finditer(rb"([^\r\n\x07$]+)(\r?\n)?(\x07)?", m.group()):
            text = line.group(1).replace(b"%s", b"NAME")
            if b" " not in text.strip():
                continue
            forms = [text[drop:] for drop in range(3 if re.match(rb"[^A-Z\"&, ]", text) else 1)]
            found.append((forms, line.group(3) is not None, line.group(2) is not None))
    return found


def status_of_lines(doc, kind):
    """The exit status each line of the doc's status list belongs to."""
    statuses, current = [], None
    for line in doc.split(b"\n"):
        row = re.match(rb"\| ([0-9]) \|", line) if kind == "readme" else re.match(rb"  ([0-9])  \S", line)
        if row:
            current = int(row.group(1))
        elif kind == "txt" and re.match(rb"[A-Z]", line):
            current = None               # a paragraph after the list
        statuses.append(current)
    return statuses


def check(name, doc, kind, found, failures):
    if kind == "readme":
        doc = doc.replace(b"\\|", b"|")  # a | inside a Markdown table's cell
    lines = doc.split(b"\n")
    statuses = status_of_lines(doc, kind)
    bell_statuses, quiet_statuses = set(), set()
    for forms, bell, line_end in found:
        mark = README_MARK if kind == "readme" and line_end else MARK
        hits = [(i, line, next(form for form in forms if form in line))
                for i, line in enumerate(lines) if any(form in line for form in forms)]
        if not hits:
            failures.append(f"{name}: no line with {forms[0]!r}")
            continue
        for i, line, form in hits:
            marked = line[line.index(form) + len(form):].startswith(mark)
            if marked != bell:
                failures.append(f"{name}: {form!r} ends with the bell: {bell}, marked: {marked}")
            if statuses[i] is not None:
                (bell_statuses if bell else quiet_statuses).add(statuses[i])
    said = re.findall(rb"statuses ([0-9, and]+) end with the bell", b" ".join(lines))
    if len(said) != 1:
        failures.append(f"{name}: no single sentence 'statuses ... end with the bell': {said}")
        return
    named = {int(n) for n in re.findall(rb"[0-9]", said[0])}
    if named != bell_statuses or named & quiet_statuses:
        failures.append(f"{name}: says statuses {sorted(named)} end with the bell; the program's messages "
                        f"with the bell are of {sorted(bell_statuses)}, without it of {sorted(quiet_statuses)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--com", type=Path, required=True)
    parser.add_argument("--readme", type=Path, required=True)
    parser.add_argument("--txt", type=Path, required=True)
    args = parser.parse_args()
    found = messages(args.com.read_bytes())
    failures = []
    if sum(bell for _, bell, _ in found) < 1:
        failures.append("no message with the bell found in the program")
    check("README.md", args.readme.read_bytes(), "readme", found, failures)
    check("GLYPHSET.TXT", args.txt.read_bytes(), "txt", found, failures)
    for f in failures:
        print("FAIL", f)
    print(f"SUMMARY: bell: {sum(b for _, b, _ in found)} of {len(found)} message lines end with it, "
          "marked so in README.md and GLYPHSET.TXT" if not failures else "bell: FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
