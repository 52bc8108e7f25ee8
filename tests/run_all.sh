#!/bin/sh
# Builds everything and runs every test (unit tests, whole-program cases, the demo) twice:
# the plain build, then a build with the address and undefined-behaviour sanitizers.
# BUILD_DIR and SANITIZE_BUILD_DIR choose the folders (build/ and build-sanitize/ at the top).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
sanitize_build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=$(nproc 2>/dev/null || echo 2)

run() { # <folder> <label> <cmake options...>
  folder=$1
  label=$2
  shift 2
  echo "=== $label build: $folder"
  cmake -S "$root" -B "$folder" "$@"
  cmake --build "$folder" -j "$jobs"
  echo "=== $label build: tests"
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" ${CTEST_EXCLUDE:+-E "$CTEST_EXCLUDE"}
}

run "$build" plain -DSANITIZE=OFF
# The program tables that run their programs under an address-space limit (so that a huge table
# fails fast) run in the plain build only: the address sanitizer cannot start under that limit.
CTEST_EXCLUDE='^(FlowSeparationFailures|FlowSeparationScorers|BalanceFactorsFailures|FlockScoreOne|FlockScoreMany|FlockScoreRun|FlockScoreRecheck|ReplayFailures)\.' \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} run "$sanitize_build" sanitizer -DSANITIZE=ON
# Fuzz regression: each fuzz target over its kept corpus (clang with libFuzzer only).
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz-clang}
if command -v clang++ >/dev/null 2>&1 &&
   CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DBUILD_TESTING=OFF >/dev/null &&
   grep -q "HAVE_LIBFUZZER:INTERNAL=1" "$fuzz_build/CMakeCache.txt"; then
  echo "=== fuzz targets over their corpora: $fuzz_build"
  cmake --build "$fuzz_build" --target fuzz_targets -j "$jobs"
  for target in "$fuzz_build"/fuzz/fuzz_*; do
    name=$(basename "$target" | sed 's/^fuzz_//')
    ASAN_OPTIONS=detect_leaks=1 "$target" -runs=0 -timeout=10 "$root/fuzz/corpus/$name"
  done
else
  echo "=== fuzz targets skipped: no clang with libFuzzer"
fi
echo "=== both builds passed"
