#!/bin/sh
# Runs the demo iteration and checks what it leaves: one block per run in each series file,
# in order, and a best run among them.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/demo/iteration.sh" "$1" "$2" > "$2.console" 2>&1 || { cat "$2.console"; exit 1; }
cd "$2"
runs=$(awk 'NR == 2 { print $1 }' Orvan.IN/par_inf.txt)
for series in Orvan.OUT/FLOW_OUT_5.txt Orvan.OUT/WYLD_5.txt; do
  numbers=$(awk 'NF == 1 { printf "%s ", $1 }' "$series")
  want=$(seq 1 "$runs" | tr '\n' ' ')
  [ "$numbers" = "$want" ] || { echo "FAIL: $series holds blocks $numbers"; exit 1; }
done
grep -q 'Best_sim_no= *[1-9]' Orvan.OUT/single_obj/single_obj_best_par.txt || { echo "FAIL: no best run"; exit 1; }
echo "demo iteration: $runs runs, blocks 1..$runs, best run found"
