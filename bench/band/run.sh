#!/bin/sh
# Band benchmark: band_one_plain on series files of 1000 runs x 5 variables x 3650 steps
# (about 340 MB), with the best-run files that score_one_plain leaves, beside wc -l over the
# same series files.
# Usage: bench/band/run.sh <build-dir> [runs variables steps]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
runs=${2:-1000} variables=${3:-5} steps=${4:-3650}
work=$(mktemp -d "${TMPDIR:-/tmp}/band_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ECHO" "$work/Orvan.IN" "$work/Orvan.OUT/single_obj"
"$build/bench/scoring_bench_project" "$work" "$runs" "$variables" "$steps"
cd "$work"
"$build/bin/score_one_plain" > /dev/null || { echo "score_one_plain failed"; exit 1; }
series=$(ls Orvan.OUT/FLOW_OUT_*.txt)
echo "series files: $(cat $series | wc -c | awk '{printf "%.0f MB", $1 / 1e6}') in $variables files of $runs blocks x $steps rows"

best() { # command...: the fastest of three runs, "seconds peak_kib status"
  for i in 1 2 3; do "$build/bench/bench_timer" "$@"; done |
    sort -n | head -n 1
}
wc -l $series > /dev/null  # both measured with the files in the page cache
w=$(best wc -l $series)
b=$(best "$build/bin/band_one_plain")
[ "$(echo "$b" | awk '{print $3}')" = 0 ] || { echo "band_one_plain failed"; exit 1; }
[ ! -e Orvan.OUT/tps_FLOW_OUT_1.txt ] || { echo "temporary files left"; exit 1; }
echo "$w" "$b" "$runs" "$steps" | awk '{
  printf "wc -l:            %7.3f s  peak %7.1f MB\n", $1, $2 / 1024
  printf "band_one_plain:   %7.3f s  peak %7.1f MB\n", $4, $5 / 1024
  printf "ratio:            %7.2f  (target at most 20)\n", $4 / $1
  printf "one variable table (N x K floats): %.1f MB\n", $7 * $8 * 4 / 1048576
}'
