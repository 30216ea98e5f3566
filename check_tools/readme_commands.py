"""The README and the pages of docs/ as the tests read them: their
sections, the commands they print (fenced blocks and inline code), and the
options they give each program."""

import os
import re

FENCE = re.compile(r"^(\s*)```(\w*)\s*$")
HEADING = re.compile(r"^(#+)\s+(.*)$")
INLINE = re.compile(r"`([^`]+)`")
# A command for a Linux shell starts with a program in the checkout or the
# build, or with one of these; anything else in a fenced block (C:\>,
# GLYPHSET, @echo, mount c, a DOS batch file) is for DOS or DOSBox.
SHELL_PROGRAMS = {"cmake", "ctest", "dd", "mcopy", "mdir", "mformat", "git", "sudo", "apt", "apt-get", "dpkg",
                  "python3", "npm", "make", "unzip", "zip", "lintian", "man", "gzip", "cp", "ls", "cd"}
OPTION = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[a-zA-Z])(?![\w-])")


def documents(root):
    """(name, text) of the README, then of each page of docs/ by name: the
    order in which a reader meets their commands."""
    docs = os.path.join(root, "docs")
    names = ["README.md"] + [os.path.join("docs", n) for n in sorted(os.listdir(docs)) if n.endswith(".md")]
    for name in names:
        with open(os.path.join(root, name), encoding="utf-8") as f:
            yield name, f.read()


def first_word(command):
    return command.split()[0] if command.split() else ""


def is_shell(command):
    word = first_word(command)
    return word.startswith(("./", "build/")) or word in SHELL_PROGRAMS


def strip_comment(line):
    """A line without its shell comment (a # after a space)."""
    return re.split(r"\s+#\s", " " + line.strip(), maxsplit=1)[0].strip()


def pieces(text):
    """(kind, text, heading path) for the README in order: "fence" for each
    line of a fenced block in a shell, "dos" for each line of any other
    fenced block, "inline" for inline code, "prose" for the rest."""
    headings = []
    fence = None  # the block's lines while inside one
    for line in text.splitlines():
        match = FENCE.match(line)
        if match:
            if fence is None:
                fence = []
                continue
            commands = [strip_comment(x) for x in fence if strip_comment(x)]
            kind = "fence" if commands and is_shell(commands[0]) else "dos"
            for command in commands:
                yield kind, command, tuple(headings)
            fence = None
            continue
        if fence is not None:
            fence.append(line)
            continue
        match = HEADING.match(line)
        if match:
            level = len(match.group(1))
            headings = headings[:level - 1] + [match.group(2)]
            continue
        for span in INLINE.findall(line):
            yield "inline", span.strip(), tuple(headings)
        yield "prose", line, tuple(headings)


def commands(text, name="README.md"):
    """(command, where): every shell command a page prints, in order:
    each shell line of a fenced block, and inline code that is a whole
    command (a shell program with two arguments or more, no [optional] or
    a|b parts; shorter inline code, such as `cmake --install`, names a
    command in passing).
    DOS lines come as (None, line)."""
    for kind, piece, headings in pieces(text):
        where = " > ".join((name, *headings))
        if kind == "fence":
            yield piece, where
        elif kind == "dos":
            yield None, piece
        elif kind == "inline" and is_shell(piece) and len(piece.split()) >= 3 and \
                not re.search(r"[\[\]|]|\.\.\.", piece):
            yield piece, where


def section_options(text, heading, program, kinds=("fence", "inline")):
    """The options a page gives `program` in the section whose heading
    holds `heading`: in its tables, lists and commands (`kinds` of piece),
    leaving out code that starts with another program."""
    options = set()
    found = False
    for kind, piece, headings in pieces(text):
        if not any(heading in h for h in headings):
            continue
        found = True
        if kind not in kinds:
            continue
        # Code that starts with another program (`mandoc -Tlint -W warning`)
        # gives that program's options, not this one's.
        word = first_word(piece)
        if not word.startswith("-") and not word.endswith(program.lstrip("./")):
            continue
        options |= set(OPTION.findall(piece))
    if not found:
        raise LookupError(f"no section {heading!r}")
    return options


def command_options(text, program):
    """The options used in every command that `text` gives for `program`."""
    options = set()
    for command, _ in commands(text):
        if command and first_word(command).endswith(program.lstrip("./")):
            options |= set(OPTION.findall(command))
    return options
