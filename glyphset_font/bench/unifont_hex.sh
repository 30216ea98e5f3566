#!/usr/bin/env bash
# Benchmark, not a test: times glyphset-font making a 256-glyph font from
# Unifont's hex file (/usr/share/unifont/unifont.hex, of Debian's unifont),
# some 57,000 lines, and prints the best of RUNS times. The bar is 8 ms;
# the script exits 1 above it.
#   glyphset_font/bench/unifont_hex.sh [RUNS]
# GLYPHSET_FONT=PATH times that glyphset-font instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-20}
source "$root/glyphset_font/bench/benchmarked_tool.sh" build

hex=/usr/share/unifont/unifont.hex
ours=$(python3 "$root/glyphset_font/bench/best_time.py" "$runs" "$tool" convert "$hex" "$work/UNI437.FNT")
python3 - "$ours" "$runs" "$(stat -c %s "$hex")" <<'PY'
import sys
wall, cpu = map(float, sys.argv[1].split())
print("Unifont hex, %.1f MB, best of %s runs (wall clock, and processor time):" % (int(sys.argv[3]) / 1e6, sys.argv[2]))
print("  glyphset-font convert  %6.1f ms  %6.1f ms" % (wall * 1000, cpu * 1000))
print("  the bar is 8 ms")
sys.exit(0 if wall <= 0.008 else 1)
PY
