#!/usr/bin/env python3
"""Writes the page's index.html with a modulepreload link for each of its
modules in place of the marker line, so that the browser fetches them all
at once instead of one level of imports after another.
Usage: preload_modules.py INDEX_IN INDEX_OUT MODULE..."""

import sys

MARKER = "<!-- @MODULE_PRELOADS@ -->"


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, target, modules = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(source, encoding="utf-8") as file:
        text = file.read()
    if text.count(MARKER) != 1:
        print(f"{source}: the line {MARKER} should stand once", file=sys.stderr)
        return 1
    links = "\n".join(f'<link rel="modulepreload" href="{module}">' for module in modules)
    with open(target, "w", encoding="utf-8") as file:
        file.write(text.replace(MARKER, links))
    return 0


if __name__ == "__main__":
    sys.exit(main())
