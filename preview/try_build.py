"""./try's build: the Debian packages it needs (setup/need_packages), then
CMake for the targets it runs, its progress shown only where it works."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from try_options import BUILD_FAILED, MISSING_PACKAGES, fail, say

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# What ./try needs to build and run GLYPHSET.COM, and for --web the page:
# purposes of setup/debian_packages.
PACKAGES = ["build", "try"]
WEB_PACKAGES = ["build", "page"]
TARGETS = ["glyphset_com", "dos_helpers", "bundled_fonts", "render_screen", "user_tool", "glyphset-name-check"]
# What a build says before its progress: what it makes, and how long it
# takes the first time (measured on a fresh clone with 4 processors: 52 s
# for ./try, 34 s for the page).
BUILT_FOR_TRY = "GLYPHSET.COM, glyphset-font, the bundled fonts and DOSBox's helpers", "about a minute"
# Debian's emscripten brings its libraries built (a frozen cache), so the
# page's first build compiles only the project's own code.
BUILT_FOR_WEB = "the web page (GLYPHSET.COM, the fonts, DOSBox and the converter in WebAssembly)", "about a minute"
# The build's own progress lines that show work being done; the steps that
# run on every build (the optimised tool's sub-build) say nothing new.
BUILD_WORK = re.compile(r"^\[\s*\d+%\] (?!Built target|Performing|Completed|No \w+ step|Creating directories)")


def processors():
    """The processors this process may run on (taskset, a container's
    share), not all the machine has."""
    try:
        return len(os.sched_getaffinity(0)) or 1
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def group_running(pgid):
    """Whether a process of group `pgid` still runs. Its ended members stay
    zombies until init, their new parent, reaps them, which can take a
    second; they hold nothing and do not count."""
    try:
        pids = [pid for pid in os.listdir("/proc") if pid.isdigit()]
    except OSError:
        return False  # no /proc to ask: the leader's end has to do
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue  # ended while the list was read
        if fields[0] != "Z" and int(fields[2]) == pgid:
            return True
    return False


def end_group(pgid):
    """Waits for the build's compilers to end after SIGTERM, as make's and
    the compilers' own do within moments; kills what is still there after
    5 s, so that ./try never ends with its build running on."""
    deadline = time.monotonic() + 5
    while group_running(pgid):
        if time.monotonic() > deadline:
            try:
                os.killpg(pgid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            return
        time.sleep(0.01)


def run_build_step(command, log, progress):
    """Runs one step of the build, its output into `log` and its progress
    lines through `progress`; returns its exit status. The build runs in a
    process group of its own, which an interruption ends whole (make's
    compilers too)."""
    step = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        for line in step.stdout:
            log.write(line)
            progress(line.decode("utf-8", "replace").rstrip())
        return step.wait()
    except BaseException:
        try:
            os.killpg(step.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass  # the whole group had ended
        step.wait()
        end_group(step.pid)
        raise
    finally:
        step.stdout.close()


def ensure_built(args, packages, targets, built):
    """Installs or names missing packages and builds `targets`; returns
    None or the status to end with. `built` says what the targets are and
    how long their first build takes: that line comes before the build's
    progress, at once on a first build, otherwise with the first thing the
    build really has to make."""
    script = 'source "$1" && shift && need_packages_for "$@"'
    need = subprocess.run(["bash", "-c", script, "./try", os.path.join(ROOT, "setup", "need_packages"), *packages],
                          check=False)
    if need.returncode != 0:
        return MISSING_PACKAGES
    build = os.path.dirname(os.path.abspath(args.com))
    announced = []

    def announce():
        if not announced:
            announced.append(True)
            say(f"building {built[0]} in {build} (a first build takes {built[1]}; later ones only what changed)")

    def progress(line):
        if BUILD_WORK.match(line):
            announce()
            print(line, flush=True)

    # A folder already configured is only built: the build itself runs
    # cmake again when a CMakeLists.txt has changed, and a configure costs a
    # second at every ./try.
    configured = os.path.exists(os.path.join(build, "CMakeCache.txt")) and any(
        os.path.exists(os.path.join(build, made)) for made in ("Makefile", "build.ninja"))
    if not configured:
        announce()
    # CMAKE_BUILD_PARALLEL_LEVEL, when set, chooses the jobs; else one a processor.
    jobs = [] if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") else ["-j", str(processors())]
    # The log goes beside the build, not into $TMPDIR, which may be full.
    os.makedirs(build, exist_ok=True)
    with tempfile.TemporaryFile(dir=build) as log:
        configure = [] if configured else [["cmake", "-S", ROOT, "-B", build]]
        for command in configure + [["cmake", "--build", build, *jobs, "--target", *targets]]:
            if run_build_step(command, log, progress) != 0:
                log.seek(0)
                sys.stderr.buffer.write(log.read())
                return fail(BUILD_FAILED, "the build failed")
    return None
