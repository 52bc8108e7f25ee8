#!/bin/sh
# Sampling benchmark, each figure beside its floor:
# - stratified_draw at 1000 parameters x 2001 runs beside its printf-only variant (the same
#   files, compared byte for byte);
# - set_run_values at run 2001 of 2001 beside run 1 of the same parameter sets, timed in pairs
#   (run 1, then run 2001, alternating, so both meet the same machine load): the medians of each
#   and the median of the pairs' ratios, at 1000 parameters and at 50; and beside wc -l over the
#   sets (reading the earlier rows is the floor of the last run);
# - loop_model_runs over 1000 runs, with a model, editor and batch that do nothing, beside a
#   shell loop starting /bin/true as often (four programs a run).
# Prints the best wall time of the repeats, the peak memory and the ratios. With a second build
# folder (e.g. of the previous commit) its stratified_draw and set_run_values are timed too.
# Usage: bench/sampling/run.sh <build-dir> [other-build-dir]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir> [other-build-dir]}" && pwd)
other=${2:+$(cd "$2" && pwd)}
timer=$build/bench/bench_timer
[ -x "$timer" ] && [ -x "$build/bench/sampling_printf_draw" ] || { echo "benchmarks not built in $build/bench"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/sampling_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

best() { # repeats command...: "seconds kilobytes" of the fastest repeat, the largest peak
  n=$1
  shift
  i=0
  while [ $i -lt "$n" ]; do
    "$timer" "$@"
    i=$((i + 1))
  done | awk 'NR == 1 || $1 < t { t = $1 } $2 > m { m = $2 } $3 != 0 { bad = 1 }
              END { if (bad) print "failed"; else printf "%.4f %d\n", t, m }'
}
need() { [ "$2" != failed ] || { echo "$1 failed"; exit 1; }; }
paired() { # repeats program: "median-run-1 median-run-2001 median-ratio" of alternating pairs
  n=$1
  i=0
  while [ $i -lt "$n" ]; do
    echo "   1 " > Orvan.IN/trk.txt
    a=$("$timer" "$2")
    echo "   2001 " > Orvan.IN/trk.txt
    b=$("$timer" "$2")
    echo "$a $b"
    i=$((i + 1))
  done | awk '$3 != 0 || $6 != 0 { bad = 1 } { one[NR] = $1; last[NR] = $4; ratio[NR] = $4 / $1 }
              function median(v, n,   i, j, t) {
                for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
                return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
              END { if (bad) print "failed"; else printf "%.4f %.4f %.3f\n", median(one, NR), median(last, NR), median(ratio, NR) }'
}

# 1000 parameters of ranges of every size and sign, 2001 simulations.
draw=$work/draw
mkdir -p "$draw/ECHO" "$draw/Orvan.IN"
awk 'BEGIN { printf "1000  : number of parameters\n2001  : number of simulations\n"
             for (p = 1; p <= 1000; ++p) { lo = (p % 7 - 3) * 10 ^ (p % 9 - 4); printf "PAR_%d %g %g\n", p, lo, lo + (p % 13 + 1) * 10 ^ (p % 5 - 1) } }' \
  > "$draw/Orvan.IN/par_inf.txt"
cd "$draw"
variant=$(best 3 "$build/bench/sampling_printf_draw")
need sampling_printf_draw "$variant"
for f in Orvan.IN/par_val.txt Orvan.IN/str.txt Orvan.IN/trk.txt ECHO/ECHO_LH_sample.txt; do cp "$f" "$f.printf"; done
drawn=$(best 3 "$build/bin/stratified_draw")
need stratified_draw "$drawn"
for f in Orvan.IN/par_val.txt Orvan.IN/str.txt Orvan.IN/trk.txt ECHO/ECHO_LH_sample.txt; do
  cmp -s "$f" "$f.printf" || { echo "stratified_draw: $f differs from the printf variant's"; exit 1; }
done
echo "parameter sets: $(wc -c < Orvan.IN/par_val.txt | awk '{printf "%.1f MB", $1 / 1e6}'), the same bytes as the printf variant's"

pairs=$(paired 31 "$build/bin/set_run_values")
need set_run_values "$pairs"
[ "$(awk 'NR == 1000 { print $2 }' model.in)" = "$(awk 'NR == 2001 { print $1001 }' Orvan.IN/par_val.txt)" ] ||
  { echo "set_run_values: model.in does not hold row 2001"; exit 1; }
echo "   2001 " > Orvan.IN/trk.txt
last=$(best 15 "$build/bin/set_run_values")
need set_run_values "$last"
lines=$(best 15 wc -l Orvan.IN/par_val.txt)

# The same at 50 parameters.
few=$work/few
mkdir -p "$few/ECHO" "$few/Orvan.IN"
awk 'NR <= 52 && NR > 2' "$draw/Orvan.IN/par_inf.txt" | { printf '50  : number of parameters\n2001  : number of simulations\n'; cat; } \
  > "$few/Orvan.IN/par_inf.txt"
cd "$few"
"$build/bin/stratified_draw" > /dev/null
few_pairs=$(paired 31 "$build/bin/set_run_values")
need set_run_values "$few_pairs"
few_lines=$(best 15 wc -l Orvan.IN/par_val.txt)
cd "$draw"

if [ -n "$other" ]; then
  other_draw=$(best 3 "$other/bin/stratified_draw")
  other_pairs=$(paired 31 "$other/bin/set_run_values")
fi

# The loop: set_run_values from the build, editor and model copies of /bin/true, an empty batch.
loop=$work/loop
mkdir -p "$loop/ECHO" "$loop/Orvan.IN"
cd "$loop"
printf '4  : number of parameters\n1000  : number of simulations\nA 0 1\nB 0 10\nC 1 2\nD 10 150\n' > Orvan.IN/par_inf.txt
"$build/bin/stratified_draw" > /dev/null
printf '1  : first run\n1000  : last run\n' > Orvan_Tovrin.def
cp /bin/true Tovrin
cp /bin/true swat
: > Orvan_extract.bat
shell=$(best 3 sh -c 'i=0; while [ $i -lt 4000 ]; do /bin/true; i=$((i + 1)); done')
need "shell loop" "$shell"
runs=$(PATH="$build/bin:$PATH" best 3 "$build/bin/loop_model_runs")
need loop_model_runs "$runs"
[ "$(awk '{ print $1 }' Orvan.IN/trk.txt)" = 1000 ] || { echo "loop_model_runs: not 1000 runs"; exit 1; }

echo "$variant $drawn $pairs $last $shell $runs $lines $few_pairs $few_lines" | awk '{
  printf "printf-only stratified_draw, 1000 x 2001:  %8.4f s  peak %7d KB\n", $1, $2
  printf "stratified_draw, 1000 x 2001:              %8.4f s  peak %7d KB  ratio %5.2f (target at most 0.5)\n", $3, $4, $3 / $1
  printf "set_run_values, 1000 parameters, 31 pairs: run 1 %8.4f s  run 2001 %8.4f s (medians)\n", $5, $6
  printf "  median of the pairs: run 2001 / run 1    %5.2f (target at most 1.5)\n", $7
  printf "  run 2001, best of 15:                    %8.4f s  peak %7d KB  / wc -l %5.2f\n", $8, $9, $8 / $14
  printf "  wc -l over its 2001 rows:                %8.4f s\n", $14
  printf "set_run_values, 50 parameters, 31 pairs:   run 1 %8.4f s  run 2001 %8.4f s (medians)\n", $16, $17
  printf "  median of the pairs: run 2001 / run 1    %5.2f (target at most 1.5)\n", $18
  printf "  wc -l over its 2001 rows:                %8.4f s\n", $19
  printf "shell loop, 4000 x /bin/true:              %8.4f s  peak %7d KB\n", $10, $11
  printf "loop_model_runs, 1000 runs:                %8.4f s  peak %7d KB  ratio %5.2f (target at most 1.3)\n", $12, $13, $12 / $10
}'
if [ -n "$other" ]; then
  echo "$other_draw $other_pairs $drawn" | awk -v dir="$other" '{
    printf "%s:\n", dir
    printf "  stratified_draw:                         %8.4f s  this build / that %5.2f\n", $1, $6 / $1
    printf "  set_run_values, run 1 / run 2001:        %8.4f s  %8.4f s  median ratio %5.2f\n", $3, $4, $5
  }'
fi
