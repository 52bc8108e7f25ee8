#!/bin/sh
# Benchmark of river_values_every on the daily reach table of 50 reaches over 20 years (about
# 215 MB, written by the stand-in model), beside `wc -l` over the same table: one variable at
# a column near the end of the line (column 50 of 51), all 50 reaches, every step written.
# Prints the best wall time of several runs, the peak memory and the ratio to `wc -l`; the
# peak memory is also shown for the same definition on a 5-year table.
# Usage: bench/extraction/every.sh <build-dir> [repeats]
set -eu
build=$(cd "$1" && pwd)
repeats=${2:-5}
bin=$build/bin
timer=$build/bench/bench_timer
[ -x "$timer" ] || { echo "bench_timer not built in $build/bench"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_every.XXXXXX")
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

definition() { # last year
  {
    echo "Orvan   | procedure"; echo "output.rch   | table"; echo "1   | variables"; echo "50   | column"
    echo "LOAD43   | name"; echo "50   | reaches"; echo "50   | all reaches"; echo "   | skipped"
    echo "1991   | first year"; echo "$1   | last year"; echo "1     | daily"
  } > river_values_every.def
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
echo "table: $(wc -l < output.rch) lines, $(wc -c < output.rch) bytes"
cat output.rch > /dev/null
definition 2010
wc_result=$(best wc -l output.rch)
run_result=$(best "$bin/river_values_every")
echo "$wc_result $run_result" | awk '{
  printf "column 50 at all 50 reaches, every day\n  wc -l                  %8.1f ms  %7d KB\n  river_values_every     %8.1f ms  %7d KB\n  ratio                  %8.2f\n",
         $1 * 1000, $2, $3 * 1000, $4, $3 / $1 }'

control 5 1991
"$bin/swat" > /dev/null
definition 1995
echo "peak memory on a 5-year table ($(wc -c < output.rch) bytes): $(best "$bin/river_values_every" | awk '{ print $2 }') KB"
