#!/usr/bin/env python3
"""Finds the functions of the project's C++, Python and JavaScript (tests
included) that are longer than the house allows, 80 lines from the line
that opens them to the line that closes them. Python is measured by its own
parser; C++ and JavaScript by their braces, from a line that opens a
function to the brace that closes it (strings, characters and // comments
left out). Usage: function_lengths.py SOURCE_DIR [MOST]"""

import ast
import re
import subprocess
import sys
from pathlib import Path

MOST = 80
LITERALS = re.compile(r'"(\\.|[^"\\])*"|\'(\\.|[^\'\\])*\'|`[^`]*`|//.*')
# A C++ function's body opens on a line of its own (.clang-format) after
# its signature; a class, a namespace or an initialiser's brace does not.
NOT_A_FUNCTION = re.compile(r"^\s*(namespace|struct|class|enum|union)\b|[;,=]\s*$")
JS_FUNCTION = re.compile(r"\bfunction\b[^(]*\(|^\s*(async\s+)?[A-Za-z_$][\w$]*\s*\([^)]*\)\s*\{\s*$|=>\s*\{\s*$")
JS_STATEMENT = re.compile(r"^\s*(\}\s*)?(if|for|while|switch|catch|else)\b")


def closing_line(lines, start):
    """The index of the line whose brace closes the one opened at `start`."""
    depth = 0
    for i in range(start, len(lines)):
        text = LITERALS.sub("", lines[i])
        depth += text.count("{") - text.count("}")
        if depth <= 0 and "}" in text:
            return i
    return None


def python_functions(path, text):
    try:
        tree = ast.parse(text)
    except SyntaxError:
        return
    for node in ast.walk(tree):
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
            yield node.lineno, node.end_lineno - node.lineno + 1, node.name


def cpp_functions(path, text):
    lines = text.split("\n")
    for i, line in enumerate(lines):
        if line.strip() != "{" or i == 0 or NOT_A_FUNCTION.search(lines[i - 1]):
            continue
        if "(" not in "".join(lines[max(0, i - 3):i]):
            continue
        end = closing_line(lines, i)
        if end is not None:
            yield i, end - i + 2, lines[i - 1].strip()


def js_functions(path, text):
    lines = text.split("\n")
    for i, line in enumerate(lines):
        if JS_FUNCTION.search(line) and line.rstrip().endswith("{") and not JS_STATEMENT.match(line):
            end = closing_line(lines, i)
            if end is not None:
                yield i + 1, end - i + 1, line.strip()


def is_python(path):
    if path.suffix == ".py":
        return True
    with open(path, "rb") as f:
        return path.suffix == "" and f.readline().startswith(b"#!/usr/bin/env python")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    source = Path(sys.argv[1])
    most = int(sys.argv[2]) if len(sys.argv) == 3 else MOST
    files = subprocess.run(["git", "-C", str(source), "ls-files"], capture_output=True, text=True,
                           check=True).stdout.split()
    long, measured = [], 0
    for name in files:
        path = source / name
        if not path.is_file():
            continue
        if path.suffix in (".cpp", ".h"):
            measure = cpp_functions
        elif path.suffix in (".js", ".mjs"):
            measure = js_functions
        elif is_python(path):
            measure = python_functions
        else:
            continue
        for line, length, what in measure(path, path.read_text(encoding="utf-8", errors="replace")):
            measured += 1
            if length > most:
                long.append(f"{name}:{line}: {length} lines: {what[:70]}")
    for entry in long:
        print("FAIL", entry)
    print(f"SUMMARY: function lengths: {measured} functions, {len(long)} over {most} lines")
    return 1 if long else 0


if __name__ == "__main__":
    sys.exit(main())
