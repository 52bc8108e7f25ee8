#!/bin/sh
# The demo's figures at a glance: per parameter its current range, the best value, the suggested
# new range and the value the observations were made with; the best goals of the calibration,
# the validation and the swarm search; the band figures; where the result files are.
# Usage: demo/summary.sh <iteration-folder> [<validation-folder> [<search-folder>]]
set -e
LC_ALL=C
export LC_ALL
work=$1
validation=${2:-}
search=${3:-}
out=$work/Orvan.OUT/single_obj
# the values demo/make_observations.sh gave the stand-in model
known='RUNOFF_COEF 0.35 RECESSION_K 0.12 BASEFLOW_SHARE 0.5 STORAGE_MM 80'

echo
echo "================ Summary ================"
awk 'NR == 1 { printf "Calibration: %i runs, best goal %s %s (run %s)\n", $4, $2, $NF, $6 }' "$out/single_obj_best_par.txt"
echo "   parameter         current range          best     new range              observations made with"
awk -v known="$known" '
  BEGIN { n = split(known, k, " "); for (i = 1; i < n; i += 2) value[k[i]] = k[i + 1] }
  FILENAME == ARGV[1] { if (FNR > 2 && NF >= 3) { order[++p] = $1; low[$1] = $2; high[$1] = $3 } next }
  FILENAME == ARGV[2] { if (NF == 2 && ($1 in low)) best[$1] = $2; next }
  FNR > 2 && NF == 3 { newlow[$1] = $2; newhigh[$1] = $3 }
  END { for (i = 1; i <= p; ++i) { q = order[i]
          printf "   %-16s %9.4f - %-9.4f %9.4f   %9.4f - %-9.4f %9.4f\n", q, low[q], high[q], best[q],
                 newlow[q], newhigh[q], value[q] } }' \
  "$work/Orvan.IN/par_inf.txt" "$out/single_obj_best_par.txt" "$out/single_obj_new_pars.txt"
echo "   band of all runs (p-factor: share of observations inside the band; r-factor: its width):"
awk '/^ [^ ]/ { name = $1 } /^p-factor=/ { p = $2 } /^r-factor=/ { printf "      %-12s p-factor %s  r-factor %s\n", name, p, $2 }' \
  "$out/single_obj_95ppu.txt"
checked=$validation/Orvan.OUT/single_obj/Validation
if [ -n "$validation" ] && [ -f "$checked/single_obj_goal.txt" ]; then
  awk '/^Goal_Type=|Best_Goal=/ { sub(/^ */, ""); print "Validation, 2004 and 2005 (replay_one_plain): " $0; exit }' \
    "$checked/Single_Obj_summary_stat.txt" 2>/dev/null || true
fi
if [ -n "$search" ] && [ -f "$search/Marlo.OUT/Single_Obj/Single_Obj_best_par.txt" ]; then
  awk 'NR == 1 { sub(/^ */, ""); print "Swarm search (flock_search_one): " $0; next }
       NF == 3 { printf "   %-16s %s\n", $2, $3 }' "$search/Marlo.OUT/Single_Obj/Single_Obj_best_par.txt"
fi
echo "Result files (each step's folder holds its inputs and can be run again there):"
echo "   calibration   $out/ (goal table, best run, band, summary, new ranges)"
if [ -n "$validation" ] && [ -f "$checked/single_obj_goal.txt" ]; then echo "   validation    $checked/"; fi
if [ -n "$search" ]; then echo "   swarm search  $search/Marlo.OUT/Single_Obj/ and its Validation/"; fi
echo "   logs          ECHO/ of each folder"
