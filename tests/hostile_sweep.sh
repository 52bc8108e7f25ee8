#!/bin/sh
# Runs the hostile-input sweep by hand in a sanitizer build: every program of a whole-program
# case over hostile versions of each input file (empty, missing, cut mid-line, binary bytes,
# CR LF, a 10 MB line, counts of 0, -1, 2147483648, 99999999 and a word, nan and inf values,
# a missing or unwritable folder). Findings are listed per program. Usage: tests/hostile_sweep.sh [build folder] [program...]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sanitize}
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$build" -DSANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
filter=Programs/HostileSweep
if [ $# -gt 0 ]; then filter="Programs/HostileSweep\..*/($(echo "$@" | tr ' ' '|'))( |\$)"; fi
HOSTILE_SWEEP=1 ctest --test-dir "$build" -R "$filter" -j "$(nproc 2>/dev/null || echo 2)" --output-on-failure
