#!/bin/sh
# Runs the hostile-input sweep by hand, in a sanitizer build unless SANITIZE=OFF: each of the 72
# programs over hostile versions of each input file of its project (empty, missing, cut mid-line,
# binary bytes, CR LF, a 10 MB line, counts of 0, -1, 2147483648, 99999999 and a word, nan and inf
# values, a missing or unwritable folder), the project being a whole-program case's given folder
# after the programs that case runs before it. Ends with one summary: runs, programs, findings
# and wall time, then the findings per program (all of them in <build>/hostile-sweep-report/).
# Usage: tests/hostile_sweep.sh [build folder] [program...]
# JOBS=n: programs swept at once (all cores by default); HOSTILE_SWEEP_TIMEOUT=s: seconds a run may
# take before it is killed and counted a finding (20 by default).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sanitize}
[ $# -gt 0 ] && shift
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$build" -DSANITIZE="${SANITIZE:-ON}" -DHOSTILE_SWEEP=ON >/dev/null
cmake --build "$build" -j "$jobs"
build=$(cd "$build" && pwd)
report=$build/hostile-sweep-report
rm -rf "$report"
mkdir -p "$report"
filter=Programs/HostileSweep
if [ $# -gt 0 ]; then filter="Programs/HostileSweep\..*/($(echo "$@" | tr ' ' '|'))( |\$)"; fi
started=$(date +%s)
status=0
HOSTILE_SWEEP=1 HOSTILE_SWEEP_REPORT=$report ctest --test-dir "$build" -R "$filter" -j "$jobs" || status=$?
wall=$(( $(date +%s) - started ))

echo
echo "Findings per program (each run's details in $build/Testing/Temporary/LastTest.log):"
for file in "$report"/*.txt; do
  [ -f "$file" ] || continue
  program=$(basename "$file" .txt)
  head -n 1 "$file" | sed "s/^/$program: /"
  # Alike findings once, with their count: the input and its breakage left out.
  tail -n +2 "$file" | sed 's/^[^:]*: [^,]*, [^:]*: //' | sort | uniq -c | sort -rn | sed 's/^ */    /'
done
awk 'FNR == 1 { runs += $1; findings += $3; programs += 1 }
     END { printf "Hostile sweep: %d runs, %d programs, %d findings, ", runs, programs, findings }' \
  "$report"/*.txt </dev/null 2>/dev/null || printf 'Hostile sweep: 0 runs, 0 programs, 0 findings, '
echo "wall time $((wall / 60)) min $((wall % 60)) s"
exit $status
