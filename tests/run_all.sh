#!/bin/sh
# Builds everything and runs every test (unit tests, whole-program cases, the demo) twice:
# the plain build, then a build with the address and undefined-behaviour sanitizers; then each
# fuzz target over its kept corpus when clang with libFuzzer is there. Warnings are errors in
# these builds. Ends with one line of counts over every build.
# BUILD_DIR, SANITIZE_BUILD_DIR and FUZZ_BUILD_DIR choose the folders (build/, build-sanitize/
# and build-fuzz-clang/ at the top); JOBS (or CMAKE_BUILD_PARALLEL_LEVEL) the number of jobs,
# the number of cores by default; CXX the compiler, as for any CMake build.
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
sanitize_build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz-clang}
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}}
counts=$(mktemp "${TMPDIR:-/tmp}/run_all.XXXXXX")
trap 'rm -f "$counts" "$counts.log" "$counts.status"' EXIT

run() { # <folder> <label> <cmake options...>
  folder=$1
  label=$2
  shift 2
  echo "=== $label build: $folder"
  cmake -S "$root" -B "$folder" -DWARNINGS_AS_ERRORS=ON "$@"
  cmake --build "$folder" -j "$jobs"
  echo "=== $label build: tests"
  { status=0
    ctest --test-dir "$folder" --output-on-failure -j "$jobs" ${CTEST_EXCLUDE:+-E "$CTEST_EXCLUDE"} 2>&1 || status=$?
    echo "$status" > "$counts.status"; } | tee "$counts.log"
  status=$(cat "$counts.status")
  # ctest's closing count: "100% tests passed, 0 tests failed out of 1234"
  awk -v label="$label" '/tests passed, [0-9]+ tests failed out of [0-9]+$/ { found = 1; print label, $NF - $(NF - 5), $(NF - 5) }
                         END { if (!found) print label, 0, 1 }' "$counts.log" >> "$counts"
  [ "$status" = 0 ] || echo "=== $label build: tests failed (status $status)"
}

run "$build" plain -DSANITIZE=OFF
# The program tables that run their programs under an address-space limit (so that a huge table
# fails fast) run in the plain build only: the address sanitizer cannot start under that limit.
CTEST_EXCLUDE='^(FlowSeparationFailures|FlowSeparationScorers|BalanceFactorsFailures|FlockScoreOne|FlockScoreMany|FlockScoreRun|FlockScoreRecheck|ReplayFailures)\.' \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} run "$sanitize_build" sanitizer -DSANITIZE=ON
# Fuzz regression: each fuzz target over its kept corpus (clang with libFuzzer only).
if command -v clang++ >/dev/null 2>&1 &&
   CXX=clang++ cmake -S "$root" -B "$fuzz_build" -DBUILD_TESTING=OFF -DFUZZ=ON -DWARNINGS_AS_ERRORS=ON > "$counts.log" 2>&1; then
  echo "=== fuzz targets over their corpora: $fuzz_build"
  cmake --build "$fuzz_build" --target fuzz_targets -j "$jobs"
  passed=0
  failed=0
  for target in "$fuzz_build"/fuzz/fuzz_*; do
    name=$(basename "$target" | sed 's/^fuzz_//')
    if ASAN_OPTIONS=detect_leaks=1 "$target" -runs=0 -timeout=10 "$root/fuzz/corpus/$name"; then
      passed=$((passed + 1))
    else
      echo "=== fuzz target $name failed over its corpus"
      failed=$((failed + 1))
    fi
  done
  echo "fuzz $passed $failed" >> "$counts"
else
  echo "=== fuzz targets skipped: no clang with libFuzzer"
fi
awk '{ printf "=== %s: %d passed, %d failed\n", $1, $2, $3 }' "$counts"
awk '{ passed += $2; failed += $3 } END { printf "%d passed, %d failed\n", passed, failed; exit failed != 0 }' "$counts"
