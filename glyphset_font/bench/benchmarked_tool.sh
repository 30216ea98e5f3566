# Sourced by the benchmarks: sets `tool` to the glyphset-font to time,
# GLYPHSET_FONT when set (an installed one, say), otherwise a Release
# build without the sanitisers in BENCH_BUILD_DIR (build-release unless
# set), made here. Needs `root`, the checkout.
tool=${GLYPHSET_FONT:-}
if [ -z "$tool" ]; then
  build=${BENCH_BUILD_DIR:-$root/build-release}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLYPHSET_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyphset-font -j "$(nproc)" >/dev/null
  tool=$build/glyphset-font
fi
