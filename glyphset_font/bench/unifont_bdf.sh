#!/usr/bin/env bash
# Benchmark, not a test: times glyphset-font and Debian's bdf2psf each
# making a 256-glyph font from the same file, Unifont's BDF (made from the
# PCF that xfonts-unifont ships, with pcf2bdf), and prints both times and
# their ratio. The project's bar is glyphset-font 10 times faster or more;
# the script exits 1 below it.
#   glyphset_font/bench/unifont_bdf.sh [RUNS]
# GLYPHSET_FONT=PATH times that glyphset-font (an installed one, say)
# instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/need_packages"
need_packages g++ cmake make libgtest-dev nasm dosbox python3 \
    libfreetype-dev zlib1g-dev liblzma-dev libbz2-dev libpng-dev unifont xfonts-unifont pcf2bdf bdf2psf

runs=${1:-5}
tool=${GLYPHSET_FONT:-}
if [ -z "$tool" ]; then
  build=${BENCH_BUILD_DIR:-$root/build-release}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLYPHSET_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyphset-font -j "$(nproc)" >/dev/null
  tool=$build/glyphset-font
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pcf2bdf -o "$work/unifont.bdf" /usr/share/fonts/X11/misc/unifont.pcf.gz
sets=/usr/share/bdf2psf

# The best of RUNS wall-clock times of a command, in seconds.
best_time() {
    python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
best = None
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print("%.3f" % best)
PY
}

ours=$(best_time "$tool" convert "$work/unifont.bdf" "$work/UNI437.FNT")
theirs=$(best_time bdf2psf "$work/unifont.bdf" "$sets/standard.equivalents" \
    "$sets/ascii.set+$sets/linux.set+$sets/useful.set" 256 "$work/unifont.psf")
python3 - "$ours" "$theirs" "$runs" "$(stat -c %s "$work/unifont.bdf")" <<'PY'
import sys
ours, theirs, runs, size = float(sys.argv[1]), float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
ratio = theirs / ours
print("Unifont BDF, %.1f MB, best of %s runs each:" % (size / 1e6, runs))
print("  glyphset-font convert  %6.3f s" % ours)
print("  bdf2psf (256 glyphs)   %6.3f s" % theirs)
print("  glyphset-font is %.1f times faster (the bar is 10)" % ratio)
sys.exit(0 if ratio >= 10 else 1)
PY
