#!/bin/sh
# Range benchmark: range_refit_one_plain on a goal table of 1000 runs x 50 parameters
# (499,500 Jacobian rows), beside the floor: the J'J multiply-adds alone over the same rows.
# Usage: bench/ranges/run.sh <build-dir> [runs pars]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir>}" && pwd)
runs=${2:-1000} pars=${3:-50}
work=$(mktemp -d "${TMPDIR:-/tmp}/ranges_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ECHO" "$work/Orvan.IN" "$work/Orvan.OUT/single_obj"
"$build/bench/ranges_bench_project" "$work" "$runs" "$pars"
cd "$work"
echo "goal table: $runs runs x $pars parameters, $((runs * (runs - 1) / 2)) Jacobian rows"

best() { # command...: the fastest of three runs
  for i in 1 2 3; do "$@"; done | sort -n | head -n 1
}
f=$(best "$build/bench/ranges_bench_floor")
r=$(best "$build/bench/bench_timer" "$build/bin/range_refit_one_plain")
[ "$(echo "$r" | awk '{print $3}')" = 0 ] || { echo "range_refit_one_plain failed"; exit 1; }
echo "$f" "$r" | awk '{
  printf "J^TJ multiply-adds (floor): %7.3f s\n", $1
  printf "range_refit_one_plain:      %7.3f s  peak %7.1f MB\n", $4, $5 / 1024
  printf "ratio:                      %7.2f  (target at most 2; peak under 50 MB)\n", $4 / $1
}'
