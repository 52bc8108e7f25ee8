#!/bin/sh
# Runs the fuzz targets for <seconds> each, all at once, growing a working corpus beside the
# kept seeds: fuzz/run.sh 600 [build folder [target...]] (every target when none is named).
# Findings (crash-*, timeout-*, leak-*) land in the build folder's fuzz/findings/; copy each
# into the target's corpus once it is mended.
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run.sh <seconds-per-target> [build folder]}
build=${2:-$root/build-fuzz-clang}
shift $(($# < 2 ? $# : 2))
CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF -DFUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_targets -j "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}}"
mkdir -p "$build/fuzz/findings"
targets=""
for name in "$@"; do targets="$targets $build/fuzz/fuzz_$name"; done
for target in ${targets:-"$build"/fuzz/fuzz_*}; do
  name=$(basename "$target" | sed 's/^fuzz_//')
  rm -f "$build/fuzz/$name.log"
  mkdir -p "$build/fuzz/work/$name"
  ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz/findings/$name-" "$build/fuzz/work/$name" "$root/fuzz/corpus/$name" \
    > "$build/fuzz/$name.log" 2>&1 &
done
wait
for target in ${targets:-"$build"/fuzz/fuzz_*}; do
  log=$build/fuzz/$(basename "$target" | sed 's/^fuzz_//').log
  echo "$(basename "$log" .log): $(grep -E '^(Done|==[0-9]+==ERROR|SUMMARY)' "$log" | tail -1)"
done
ls "$build/fuzz/findings"
