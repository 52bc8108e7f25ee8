#!/bin/sh
# Runs every fuzz target for <seconds> each, all at once, growing a working corpus beside the
# kept seeds: fuzz/run.sh 600 [build folder]. Findings (crash-*, timeout-*, leak-*) land in
# the build folder's fuzz/findings/; copy each into the target's corpus once it is mended.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: fuzz/run.sh <seconds-per-target> [build folder]}
build=${2:-$root/build-fuzz-clang}
CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "$(nproc 2>/dev/null || echo 2)"
mkdir -p "$build/fuzz/findings"
for target in "$build"/fuzz/fuzz_*; do
  name=$(basename "$target" | sed 's/^fuzz_//')
  mkdir -p "$build/fuzz/work/$name"
  ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/fuzz/findings/$name-" "$build/fuzz/work/$name" "$root/fuzz/corpus/$name" \
    > "$build/fuzz/$name.log" 2>&1 &
done
wait
for log in "$build"/fuzz/*.log; do echo "$(basename "$log" .log): $(grep -E '^(Done|==[0-9]+==ERROR|SUMMARY)' "$log" | tail -1)"; done
ls "$build/fuzz/findings"
