#!/usr/bin/env bash
# Benchmark, not a test: times glyphset-font converting one code page out
# of a CPI of six (437, 850, 852, 860, 863, 865, each with fonts of 8x16,
# 8x14 and 8x8, as MS-DOS's EGA.CPI has them), of each kind of header, and
# prints the best of RUNS wall-clock times, the whole command included. The
# bar is 10 ms; the script exits 1 above it.
#   glyphset_font/bench/cpi_six_code_pages.sh [RUNS]
# GLYPHSET_FONT=PATH times that glyphset-font instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-20}
source "$root/glyphset_font/bench/benchmarked_tool.sh" build

python3 - "$root/glyphset_font/tests" "$work" "$tool" "$runs" <<'PY'
import os, subprocess, sys, time
sys.path.insert(0, sys.argv[1])
import cpi_files
work, tool, runs = sys.argv[2], sys.argv[3], int(sys.argv[4])
pages = [(cp, cpi_files.three_sizes(cp)) for cp in (437, 850, 852, 860, 863, 865)]
files = {"FONT": cpi_files.font_cpi(pages), "FONT.NT": cpi_files.font_cpi(pages, nt=True),
         "DRFONT": cpi_files.drfont_cpi(pages)}
worst = 0.0
print(f"A CPI of six code pages, convert --codepage 865, best of {runs} runs each:")
for kind, data in files.items():
    path = os.path.join(work, kind.replace(".", "") + ".CPI")
    with open(path, "wb") as f:
        f.write(data)
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([tool, "convert", path, os.path.join(work, "OUT.FNT"), "--codepage", "865"], check=True)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    worst = max(worst, best)
    print("  %-8s %6d bytes  %6.2f ms" % (kind, len(data), best * 1000))
print("  the bar is 10 ms")
sys.exit(0 if worst < 0.010 else 1)
PY
