#!/bin/sh
# Per-run scorer benchmark: 1000 starts of flock_score_one on a project of 5 observed variables
# of 3650 daily observations each (Nash-Sutcliffe, one variable split), beside 1000 starts of
# cat over the same five series files, both from one shell loop. Prints the best wall time of
# the repeats, the peak memory and the ratio.
# Usage: bench/flock_score/run.sh <build-dir> [repeats]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir> [repeats]}" && pwd)
repeats=${2:-3}
timer=$build/bench/bench_timer
scorer=$build/bin/flock_score_one
[ -x "$timer" ] || { echo "bench_timer not built in $build/bench"; exit 2; }
[ -x "$scorer" ] || { echo "flock_score_one not built in $build/bin"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/flock_score_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p ECHO Marlo.IN Marlo.OUT
printf '20  : swarm size\n50  : iterations\n0.9\n0\n4\nA 0 1\nB 0 10\nC 1 2\nD 10 150\n' > Marlo.IN/par_inf.txt
printf '1:A\n2:B\n3:C\n4:D\n' > Par_Name.txt
printf 'A  0.5\nB  5\nC  1.5\nD  80\n' > model.in
awk 'BEGIN {
  printf "5\n5\n1 1 1 1 1 1 1 1 1 1 1\n0.5\n1\n"
  for (v = 1; v <= 5; ++v) {
    printf "VAR%d\n1\n%s\n1\n1\n10\n3650\nday date value\n", v, v == 3 ? "2.5" : "-1"
    for (d = 1; d <= 3650; ++d) printf "%d d%d %.3f\n", d, d, 1 + v + sin(d / 58.1) + (d % 17) / 20
  }
}' > Marlo.IN/observed.txt
: > Marlo.IN/var_file_name.txt
for v in 1 2 3 4 5; do
  echo "VAR$v.txt" >> Marlo.IN/var_file_name.txt
  awk -v v=$v 'BEGIN { for (d = 1; d <= 3650; ++d) printf "%d  %e\n", d, 1.1 + v + sin(d / 60) + (d % 13) / 20 }' \
      > "Marlo.OUT/VAR$v.txt"
done

best() { # command...: "seconds kilobytes" of the fastest repeat, the largest peak
  i=0
  while [ $i -lt "$repeats" ]; do
    "$timer" "$@"
    i=$((i + 1))
  done | awk 'NR == 1 || $1 < t { t = $1 } $2 > m { m = $2 } $3 != 0 { bad = 1 }
              END { if (bad) print "failed"; else printf "%.3f %d\n", t, m }'
}
cat_loop=$(best sh -c 'i=0; while [ $i -lt 1000 ]; do cat Marlo.OUT/VAR1.txt Marlo.OUT/VAR2.txt Marlo.OUT/VAR3.txt Marlo.OUT/VAR4.txt Marlo.OUT/VAR5.txt > /dev/null; i=$((i + 1)); done')
score_loop=$(best sh -c 'i=0; while [ $i -lt 1000 ]; do "$0" > /dev/null || exit 1; i=$((i + 1)); done' "$scorer")
[ "$score_loop" != failed ] || { echo "flock_score_one failed"; exit 1; }
[ -s model.out ] || { echo "no model.out"; exit 1; }
echo "$cat_loop $score_loop" | awk '{
  printf "1000 x cat of the 5 series files:       %7.3f s  peak %6d KB\n", $1, $2
  printf "1000 x flock_score_one (5 x 3650 obs):  %7.3f s  peak %6d KB\n", $3, $4
  printf "ratio:                                  %7.2f  (target at most 2)\n", $3 / $1
}'
echo "goal of the run: $(cat model.out)"
