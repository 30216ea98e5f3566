#!/usr/bin/env bash
# Benchmark, not a test: times glyphset-font exporting one bundled font
# (VGA437, and VGA437E, which has an EGA cut and so a second strike) to
# .otb, .ttf and .woff2, and prints the best of RUNS wall-clock times, the
# whole command included, with each file's size. The bar is 20 ms an
# export; the script exits 1 above it.
#   glyphset_font/bench/opentype_export.sh [RUNS]
# GLYPHSET_FONT=PATH times that glyphset-font instead of building one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-20}
source "$root/glyphset_font/bench/benchmarked_tool.sh" build
fonts=$(dirname "$tool")/fonts
[ -f "$fonts/VGA437E.FNT" ] || cmake --build "$(dirname "$tool")" --target bundled_fonts -j "$(nproc)" >/dev/null

python3 - "$tool" "$fonts" "$work" "$runs" <<'PY'
import os, subprocess, sys, time
tool, fonts, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
worst = 0.0
print(f"export of one bundled font, best of {runs} runs each:")
for name in ("VGA437", "VGA437E"):
    for extension in (".otb", ".ttf", ".woff2"):
        out = os.path.join(work, name + extension)
        best = None
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run([tool, "export", os.path.join(fonts, name + ".FNT"), out, "--codepage", "437"],
                           check=True, stderr=subprocess.DEVNULL)
            elapsed = time.perf_counter() - start
            best = elapsed if best is None else min(best, elapsed)
        worst = max(worst, best)
        print("  %-8s %-6s %6d bytes  %6.2f ms" % (name, extension, os.path.getsize(out), best * 1000))
print("  the bar is 20 ms")
sys.exit(0 if worst < 0.020 else 1)
PY
