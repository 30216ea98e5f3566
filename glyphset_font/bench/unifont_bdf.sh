#!/usr/bin/env bash
# Benchmark, not a test: times glyphset-font and Debian's bdf2psf each
# making a 256-glyph font from the same file, Unifont's BDF (made from the
# PCF that xfonts-unifont ships, with pcf2bdf), and monobit beside them
# when it is installed (it is no Debian package), and prints the times and
# their ratios. The bars: glyphset-font within 30 ms and 40 times faster
# than bdf2psf or more; the script exits 1 short of either.
#   glyphset_font/bench/unifont_bdf.sh [RUNS]
# GLYPHSET_FONT=PATH times that glyphset-font (an installed one, say)
# instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
source "$root/glyphset_font/bench/benchmarked_tool.sh" build bench

pcf2bdf -o "$work/unifont.bdf" /usr/share/fonts/X11/misc/unifont.pcf.gz
sets=/usr/share/bdf2psf

best_time() { python3 "$root/glyphset_font/bench/best_time.py" "$runs" "$@"; }

ours=$(best_time "$tool" convert "$work/unifont.bdf" "$work/UNI437.FNT")
theirs=$(best_time bdf2psf "$work/unifont.bdf" "$sets/standard.equivalents" \
    "$sets/ascii.set+$sets/linux.set+$sets/useful.set" 256 "$work/unifont.psf")
monobit=
if command -v monobit-convert >/dev/null; then
    monobit=$(best_time monobit-convert "$work/unifont.bdf" to "$work/unifont-monobit.psf")
fi
python3 - "$ours" "$theirs" "$runs" "$(stat -c %s "$work/unifont.bdf")" "$monobit" <<'PY'
import sys
(ours, ours_cpu), (theirs, theirs_cpu) = (map(float, a.split()) for a in sys.argv[1:3])
runs, size, monobit = sys.argv[3], int(sys.argv[4]), sys.argv[5]
ratio = theirs / ours
print("Unifont BDF, %.1f MB, best of %s runs each (wall clock, and processor time):" % (size / 1e6, runs))
print("  glyphset-font convert  %7.1f ms  %7.1f ms" % (ours * 1000, ours_cpu * 1000))
print("  bdf2psf (256 glyphs)   %7.1f ms  %7.1f ms  (%.1f times glyphset-font's)" %
      (theirs * 1000, theirs_cpu * 1000, ratio))
if monobit:
    wall, cpu = map(float, monobit.split())
    print("  monobit-convert        %7.1f ms  %7.1f ms  (%.1f times)" % (wall * 1000, cpu * 1000, wall / ours))
else:
    print("  monobit-convert        not installed")
print("  the bars: at most 30 ms, and 40 times faster than bdf2psf")
sys.exit(0 if ratio >= 40 and ours <= 0.030 else 1)
PY
