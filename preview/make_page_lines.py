#!/usr/bin/env python3
"""Writes the web page's module of the sample screen's language lines, made
from ./try's own (screen_sample.py), so that both screens show one text for
a code page. Usage: make_page_lines.py OUT.js"""

import json
import sys

from screen_sample import LANGUAGE_LINES


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = {str(page): line for page, line in sorted(LANGUAGE_LINES.items())}
    module = [
        "// Made by the build from preview/screen_sample.py; do not edit.",
        f"export const LANGUAGE_LINES = {json.dumps(lines, ensure_ascii=False)};",
    ]
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(module) + "\n")


if __name__ == "__main__":
    main()
