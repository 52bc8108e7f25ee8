#!/bin/sh
# One calibration iteration on a fresh copy of the demo project.
# Usage: demo/iteration.sh <bin-folder> <working-folder>   (a folder that exists is replaced only
# when an earlier demo run made it)
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$1" && pwd)
work=$2
. "$root/demo/work_folder.sh"
demo_fresh_copy "$root/demo/project" "$work"
PATH="$bin:$PATH"
export PATH
cd "$work"

echo "== stratified_draw: Latin-hypercube sample"
stratified_draw
echo "== loop_model_runs: one model run per parameter set (console in loop_console.txt)"
loop_model_runs > loop_console.txt
grep -c 'runs finished' loop_console.txt | sed 's/^/   runs finished: /'


echo "== score_one_plain: Nash-Sutcliffe efficiency of every run against the observed outlet flow,"
echo "   soil water, surface runoff and groundwater flow"
score_one_plain > score_console.txt || { cat score_console.txt; exit 1; }
tail -n 3 score_console.txt

echo
echo "== band_one_plain: 95PPU band of all runs, with the p-factor and r-factor of each variable"
band_one_plain > band_console.txt || { cat band_console.txt; exit 1; }
tail -n 1 band_console.txt
awk '/^ [^ ]/ { name = $1 } /^p-factor=/ { p = $2 } /^r-factor=/ { printf "   %-14s p-factor %s   r-factor %s\n", name, p, $2 }' \
  Orvan.OUT/single_obj/single_obj_95ppu.txt
echo "   band Orvan.OUT/single_obj/single_obj_95ppu.txt, flat table single_obj_95ppu_g.txt, summary single_obj_summary_stat.txt"

goal=Orvan.OUT/single_obj/single_obj_goal.txt
best=Orvan.OUT/single_obj/single_obj_best_par.txt
echo
echo "Best run and its parameters ($best):"
sed 's/^/   /' "$best"

echo
echo "== range_refit_one_plain: new parameter ranges from the goal table"
range_refit_one_plain > range_console.txt || { cat range_console.txt; exit 1; }
cat range_console.txt
new=Orvan.OUT/single_obj/single_obj_new_pars.txt
echo
echo "Suggested new ranges ($new) beside the current ones and the values the observations were made with:"
# the values demo/make_observations.sh gave the stand-in model
printf 'RUNOFF_COEF 0.35\nRECESSION_K 0.12\nBASEFLOW_SHARE 0.5\nSTORAGE_MM 80\n' > known_values.txt
awk 'FILENAME == ARGV[1] { known[$1] = $2; next }
     FILENAME == ARGV[2] { if (FNR > 2) { low[$1] = $2; high[$1] = $3 } next }
     FNR > 2 { k = known[$1]
               printf "   %-16s current %9.4f %9.4f   new %9.4f %9.4f   observed with %8.4f  %s\n", $1, low[$1], high[$1],
                      $2, $3, k, (k >= $2 && k <= $3) ? "inside" : "OUTSIDE" }' \
    known_values.txt Orvan.IN/par_inf.txt "$new"
echo
echo "== river_band_unmeasured: 95PPU band of the daily flow of reach 3, which has no observations"
river_band_unmeasured > unmeasured_console.txt || { cat unmeasured_console.txt; exit 1; }
unmeasured=Orvan.OUT/No_Observed/river_band_unmeasured.txt
awk 'NR == 1 { name = $1 } NR > 2 && NF == 3 { n++; l += $1; u += $2; m += $3; if ($2 > top) { top = $2; day = n } }
     END { printf "   %s: %i days, mean band %.4f to %.4f around a mean of %.4f\n", name, n, l / n, u / n, m / n
           printf "   highest upper bound %.4f on day %i\n", top, day }' "$unmeasured"
echo "   band $unmeasured, flat table Orvan.OUT/No_Observed/95ppu_g_No_Obs_rch.txt"

echo
echo "Results in $work:"
echo "   parameter sets      Orvan.IN/par_val.txt"
echo "   series, one block per run   Orvan.OUT/FLOW_OUT_5.txt, Orvan.OUT/WYLD_5.txt, SW_5, SURQ_5, GW_Q_5"
echo "   every day of reach 3        Orvan.OUT/FLOW_DAILY_3.txt"
echo "   goal table          $goal"
echo "   best run            Orvan.OUT/single_obj/single_obj_best_sim.txt, $best"
echo "   new ranges          $new"
echo "   band without observations   $unmeasured"
echo "   logs                ECHO/"
