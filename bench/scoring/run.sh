#!/bin/sh
# Scoring benchmark: score_one_plain and score_one_kept (which also writes the behavioural runs'
# series) under objective type 5, and score_many_plain with all eleven weights non-zero, on
# series files of 1000 runs x 5 variables x 3650 observations (about 340 MB), beside wc -l over
# the same series files.
# Usage: bench/scoring/run.sh <build-dir> [runs variables steps]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
runs=${2:-1000} variables=${3:-5} steps=${4:-3650}
work=$(mktemp -d "${TMPDIR:-/tmp}/scoring_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ECHO" "$work/Orvan.IN" "$work/Orvan.OUT/single_obj" "$work/Orvan.OUT/Multi_Obj" \
  "$work/Orvan.OUT/single_obj_beh"
"$build/bench/scoring_bench_project" "$work" "$runs" "$variables" "$steps"
cd "$work"
series=$(ls Orvan.OUT/FLOW_OUT_*.txt)
echo "series files: $(cat $series | wc -c | awk '{printf "%.0f MB", $1 / 1e6}') in $variables files of $runs blocks x $steps rows"

best() { # command...: the fastest of three runs, "seconds peak_kib"
  for i in 1 2 3; do "$build/bench/bench_timer" "$@"; done |
    sort -n | head -n 1
}
wc -l $series > /dev/null  # both measured with the files in the page cache
w=$(best wc -l $series)
s=$(best "$build/bin/score_one_plain")
[ "$(echo "$s" | awk '{print $3}')" = 0 ] || { echo "score_one_plain failed"; exit 1; }
k=$(for i in 1 2 3; do rm -f Orvan.OUT/beh_*; "$build/bench/bench_timer" "$build/bin/score_one_kept"; done | sort -n | head -n 1)
[ "$(echo "$k" | awk '{print $3}')" = 0 ] || { echo "score_one_kept failed"; exit 1; }
kept=$(cat Orvan.OUT/beh_* | wc -c | awk '{printf "%.0f MB", $1 / 1e6}')
sed -i '3s/.*/1 0.5 2 0.1 1 1 0.01 0.2 1 0.3 1  : objective weights, all non-zero/' Orvan.IN/observed.txt
m=$(best "$build/bin/score_many_plain")
[ "$(echo "$m" | awk '{print $3}')" = 0 ] || { echo "score_many_plain failed"; exit 1; }
echo "$w" "$s" "$m" "$k" | awk -v kept="$kept" '{
  printf "wc -l:            %7.3f s  peak %7.1f MB\n", $1, $2 / 1024
  printf "score_one_plain:  %7.3f s  peak %7.1f MB  ratio %5.2f (target at most 8)\n", $4, $5 / 1024, $4 / $1
  printf "score_many_plain: %7.3f s  peak %7.1f MB  ratio %5.2f (target at most 8)\n", $7, $8 / 1024, $7 / $1
  printf "score_one_kept:   %7.3f s  peak %7.1f MB  ratio %5.2f (target at most 12; %s of behavioural series)\n", $10, $11 / 1024, $10 / $1, kept
}'
