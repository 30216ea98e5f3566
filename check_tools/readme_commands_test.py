#!/usr/bin/env python3
"""Types the shell commands of the README and of the pages in docs/ in the
order they print them (the README first, then the pages by name), on a
fresh clone of this checkout's last commit, and checks that each one ends
with status 0. The commands are every line of a fenced block meant for a
Linux shell, and inline code that is a whole shell command; the lines for
DOS and DOSBox are left to DOS. Those that cannot run in a test are skipped
by the list below, each with its reason. Nothing is made for them: a
command that needs a file names one that the clone, the build or an
earlier command made."""

import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from readme_commands import commands, documents  # noqa: E402

SKIPS = [
    # ./check is the suite that runs this test: it would run itself, and it
    # takes many minutes (--fuzz 3600 an hour); every other test covers it.
    (r"^\./check\b", "./check runs this test"),
    # ./try --web serves the page until Ctrl-C; the web test starts it.
    (r"^\./try\b.*\s--web\b", "serves until stopped"),
    # Writing a floppy needs a floppy drive, and root.
    (r"^dd\b.*\bof=/dev/", "writes to a device"),
    # ./check's own step, which the README names in passing: it runs in
    # build/web_npm/, where ./check puts web/package.json.
    (r"^npm ci$", "./check's step in build/web_npm/"),
    # Installing system packages needs root and changes the machine.
    (r"^(sudo|apt|apt-get|dpkg)\b", "installs system packages"),
]


def skip_reason(command):
    for pattern, reason in SKIPS:
        if re.search(pattern, command):
            return reason
    return None


def processor_time():
    """The processor seconds that the commands run so far have used."""
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the checkout whose last commit is cloned")
    parser.add_argument("--verbose", action="store_true", help="print each command with its status and time")
    args = parser.parse_args()
    if subprocess.run(["git", "-C", args.source, "rev-parse", "HEAD"], capture_output=True).returncode != 0:
        print("skipped: the source is not a git checkout")
        return 0

    env = {k: v for k, v in os.environ.items() if k not in ("BUILD_DIR", "MAKEFLAGS")}
    work = tempfile.mkdtemp(prefix="glyphset-readme-")
    # A home of its own: `cmake --install build --prefix ~/.local` must not
    # write into the user's. Its ~/.local/bin leads the PATH, as Debian's
    # ~/.profile puts it there, so that man finds the manual page installed
    # beside it. npm keeps its cache where it was.
    home = os.path.join(work, "home")
    os.makedirs(home)
    env.setdefault("npm_config_cache", os.path.join(os.path.expanduser("~"), ".npm"))
    env["HOME"] = home
    # `cmake --build` without -j builds one file at a time; the same build
    # on every processor it may use (as nproc counts them, not the
    # machine's) gives the same result, sooner.
    env.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", str(len(os.sched_getaffinity(0))))
    env["PATH"] = os.path.join(home, ".local", "bin") + os.pathsep + env.get("PATH", "")
    clone = os.path.join(work, "GLYPHSET")
    if "CCACHE_DIR" in env:
        # ./check's compiler cache: the clone's builds take the objects
        # ./check compiled from the same sources and flags, with paths under
        # the clone made relative as ./check's were. It only reads: what the
        # clone compiles without -Werror never stands in for ./check's
        # build. The cache's direct mode takes an object only when the
        # source and every header it read are in the clone with the same
        # bytes, so a file missing from the last commit still stops its
        # build, and without running the preprocessor over each file. An
        # object is found by the file's path from the build folder, so only
        # a folder as deep as ./check's takes its objects: docs/TESTING.md's
        # build/release those of build/tool.
        env.update(CCACHE_BASEDIR=clone, CCACHE_READONLY="true")
        env.pop("CCACHE_NODIRECT", None)
    else:
        env.pop("CMAKE_CXX_COMPILER_LAUNCHER", None)
    try:
        subprocess.run(["git", "clone", "-q", args.source, clone], check=True)
        head = subprocess.run(["git", "-C", clone, "log", "-1", "--format=%h"], capture_output=True, text=True,
                              check=True).stdout.strip()
        ran, skipped, dos, failures = 0, [], 0, []
        cwd = clone
        log = []  # each command with its status, printed on failure or with --verbose (CTest cuts long output)
        start = time.monotonic()
        for command, where in ((c, w) for name, text in documents(clone) for c, w in commands(text, name)):
            if command is None:
                dos += 1
                continue
            reason = skip_reason(command)
            if reason:
                skipped.append(command)
                log.append(f"skip  {command}  ({reason})")
                continue
            began, used = time.monotonic(), processor_time()
            run = subprocess.run(["bash", "-c", command], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                 capture_output=True, timeout=600, check=False)
            if run.returncode == 0 and re.fullmatch(r"cd \S+", command):
                cwd = os.path.normpath(os.path.join(cwd, command[3:]))  # for the commands after it, as in a terminal
            ran += 1
            log.append(f"{run.returncode:>3}   {command}  ({time.monotonic() - began:.1f} s, "
                       f"{processor_time() - used:.1f} processor s)")
            if run.returncode != 0:
                output = (run.stdout + run.stderr).decode("utf-8", "replace")
                failures.append(f"{where}: {command!r} ended with {run.returncode}:\n{output[-3000:]}")
        if failures or args.verbose:
            print("\n".join(log))
        for failure in failures:
            print("FAIL", failure)
        print(f"SUMMARY: README and docs/ commands: {ran} typed in order on a fresh clone of {head} "
              f"({time.monotonic() - start:.0f} s), {len(skipped)} skipped, {dos} DOS lines left to DOS, "
              f"{len(failures)} failed")
        return 1 if failures or not ran else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
