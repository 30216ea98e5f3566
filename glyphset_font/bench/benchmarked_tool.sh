# Sourced by the benchmarks, with the purposes of setup/debian_packages
# that the benchmark needs as its arguments (`source benchmarked_tool.sh
# build bench`): installs or names their packages, sets `tool` to the
# glyphset-font to time, and `work` to a folder of the run's own, removed
# at exit. `tool` is GLYPHSET_FONT when set (an installed one, say),
# otherwise a Release build without the sanitisers in BENCH_BUILD_DIR
# (build-release unless set), made here. Needs `root`, the checkout.
source "$root/setup/need_packages"
need_packages_for "$@"
tool=${GLYPHSET_FONT:-}
if [ -z "$tool" ]; then
  build=${BENCH_BUILD_DIR:-$root/build-release}
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLYPHSET_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target glyphset-font -j "$(nproc)" >/dev/null
  tool=$build/glyphset-font
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
