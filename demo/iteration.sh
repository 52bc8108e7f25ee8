#!/bin/sh
# One calibration iteration on a fresh copy of the demo project.
# Usage: demo/iteration.sh <bin-folder> <working-folder>
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
cp -R "$root/demo/project" "$work"
find "$work" -name .keep -type f -delete
PATH="$bin:$PATH"
export PATH
cd "$work"

echo "== stratified_draw: Latin-hypercube sample"
stratified_draw
echo "== loop_model_runs: one model run per parameter set (console in loop_console.txt)"
loop_model_runs > loop_console.txt
grep -c 'runs finished' loop_console.txt | sed 's/^/   runs finished: /'


echo "== score_one_plain: Nash-Sutcliffe efficiency of every run against the observed outlet flow"
score_one_plain > score_console.txt || { cat score_console.txt; exit 1; }
tail -n 3 score_console.txt

goal=Orvan.OUT/single_obj/single_obj_goal.txt
best=Orvan.OUT/single_obj/single_obj_best_par.txt
echo
echo "Best run and its parameters ($best):"
sed 's/^/   /' "$best"
echo "(the observations were made with RUNOFF_COEF 0.35, RECESSION_K 0.12, BASEFLOW_SHARE 0.5, STORAGE_MM 80)"

echo
echo "Results in $work:"
echo "   parameter sets      Orvan.IN/par_val.txt"
echo "   series, one block per run   Orvan.OUT/FLOW_OUT_5.txt, Orvan.OUT/WYLD_5.txt"
echo "   goal table          $goal"
echo "   best run            Orvan.OUT/single_obj/single_obj_best_sim.txt, $best"
echo "   logs                ECHO/"
