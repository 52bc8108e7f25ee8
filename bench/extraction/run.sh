#!/bin/sh
# Benchmark of river_values_stacked on a daily reach table of 50 reaches over 20 years (about
# 215 MB, written by the stand-in model), beside `wc -l` over the same table:
#   (a) 3 variables at 5 reaches, observed on every day;
#   (b) one variable at a column near the end of the line (column 50 of 51), all 50 reaches,
#       observed on every day.
# Each case is also run with one observed step per series, which leaves the reading of the
# table and writes almost no rows. Prints the best wall time of several runs, the peak memory
# and the ratio to `wc -l`; the peak memory is also shown for the same definitions on a
# 5-year table.
# Usage: bench/extraction/run.sh <build-dir> [repeats]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "$1" && pwd)
repeats=${2:-5}
bin=$build/bin
timer=$build/bench/bench_timer
[ -x "$timer" ] || { echo "bench_timer not built in $build/bench"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_extraction.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir ECHO Orvan.IN Orvan.OUT

control() { # years first-year
  {
    printf 'Benchmark project\n\n\n\n\n\nTime section\n'
    printf '  %s    | NBYR\n  %s    | IYR\n' "$1" "$2"
    i=10; while [ $i -le 58 ]; do echo; i=$((i + 1)); done
    printf '  1    | IPRINT: daily\n  0    | NYSKIP\n'
  } > file.cio
}
printf '50   | subbasins\n1    | HRUs per subbasin\n1    | reservoirs\n2    | soil layers\noutput.rch\n' > standin.cfg
printf 'RUNOFF_COEF 0.3\nRECESSION_K 0.2\nBASEFLOW_SHARE 0.4\nSTORAGE_MM 50\n' > standin.par
echo "   1 " > Orvan.IN/trk.txt

# definition: columns, units (one list for every variable), last year, observed steps per series
definition() {
  cols=$1; units=$2; last=$3; steps=${4:-7305}
  nv=$(echo $cols | wc -w); nu=$(echo $units | wc -w)
  {
    echo "output.rch   | table"; echo "$nv   | variables"; echo "$cols   | columns"; echo "50   | reaches"
    for c in $cols; do echo "$nu   | reaches of the variable"; echo "$units   | reach numbers"; done
    echo "1991   | first year"; echo "$last   | last year"; echo "1     | daily"
  } > river_values_stacked.def
  n=$((nv * nu))
  awk -v n=$n 'BEGIN { for (s = 1; s <= n; ++s) printf "series_%d.txt\n", s }' > Orvan.IN/var_file_rch.txt
  awk -v n=$n -v steps=$steps 'BEGIN { printf "%d  : series\n", n
    for (s = 1; s <= n; ++s) { printf "series_%d\n%d  : observations\nstep date value\n", s, steps
      for (d = 1; d <= steps; ++d) printf "%d d%d 1.0\n", d, d } }' > Orvan.IN/observed_rch.txt
}

best() { # command...: best wall time and largest peak memory of the repeats
  i=0
  while [ $i -lt "$repeats" ]; do
    rm -f Orvan.OUT/*
    "$timer" "$@"
    i=$((i + 1))
  done | awk 'NR == 1 || $1 < t { t = $1 } $2 > m { m = $2 } END { printf "%.4f %d\n", t, m }'
}

control 20 1991
echo "writing the table with the stand-in model ..."
"$bin/swat" > /dev/null
size=$(wc -c < output.rch)
lines=$(wc -l < output.rch)
echo "table: $lines lines, $size bytes"
cat output.rch > /dev/null

report() { # label
  wc_result=$(best wc -l output.rch)
  run_result=$(best "$bin/river_values_stacked")
  echo "$wc_result $run_result" | awk -v label="$1" '{
    printf "%s\n  wc -l                  %8.1f ms  %7d KB\n  river_values_stacked   %8.1f ms  %7d KB\n  ratio                  %8.2f\n",
           label, $1 * 1000, $2, $3 * 1000, $4, $3 / $1 }'
}

definition "6 7 11" "10 20 30 40 50" 2010
report "(a) 3 variables at 5 reaches, every day observed"
definition "50" "$(seq -s ' ' 1 50)" 2010
report "(b) column 50 at all 50 reaches, every day observed"
definition "6 7 11" "10 20 30 40 50" 2010 1
report "(a') as (a), one observed step per series"
definition "50" "$(seq -s ' ' 1 50)" 2010 1
report "(b') as (b), one observed step per series"

control 5 1991
"$bin/swat" > /dev/null
echo "peak memory on a 5-year table ($(wc -c < output.rch) bytes), same definitions:"
definition "6 7 11" "10 20 30 40 50" 1995
echo "  (a) $(best "$bin/river_values_stacked" | awk '{ print $2 }') KB"
definition "50" "$(seq -s ' ' 1 50)" 1995
echo "  (b) $(best "$bin/river_values_stacked" | awk '{ print $2 }') KB"
