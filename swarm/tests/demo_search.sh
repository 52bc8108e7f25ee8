#!/bin/sh
# A short single-objective search on a copy of the demo project, the stand-in model run by
# programbatch.bat, each run scored by a scripted Nash-Sutcliffe scorer.
# Usage: demo_search.sh <bin-folder> <working-folder>
set -eu
# awk prints its numbers the same in any locale.
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
cp -R "$root/demo/project" "$work"
find "$work" -name .keep -type f -delete
cd "$work"
PATH="$bin:$PATH"
export PATH
sed -i 's/^8 /4 /; s/^5 /2 /' Marlo.IN/par_inf.txt
cat > flock_score_one <<'SCORER'
#!/bin/sh
awk 'FNR == NR { if (FNR > 13 && NF == 3) o[++n] = $3; next }
     { s[++m] = $2 }
     END { for (i = 1; i <= n; ++i) mean += o[i] / n
           for (i = 1; i <= n; ++i) { e += (o[i] - s[i]) ^ 2; d += (o[i] - mean) ^ 2 }
           printf "%f\n", 1 - e / d }' Marlo.IN/observed.txt Marlo.OUT/FLOW_OUT_5.txt > model.out
SCORER
chmod +x flock_score_one
flock_search_one > console.txt
fail() { echo "FAIL: $*"; cat console.txt; exit 1; }
[ "$(grep -c '^ [0-9]' Marlo.OUT/Single_Obj/Single_Obj_goal.txt)" = 8 ] || fail "goal table rows"
[ "$(grep -c '^[0-9.-][0-9.-]*  *[0-9.-][0-9.-]*$' Marlo.OUT/Single_Obj/Single_Obj_best_sim.txt)" = 1095 ] || fail "best series rows"
grep -q '^obj_fn= NS   best_sim_no= ' Marlo.OUT/Single_Obj/Single_Obj_best_par.txt || fail "best parameters"
[ "$(cat Marlo.IN/trk.txt)" = "    8" ] || fail "run counter"
[ "$(wc -l < Marlo.OUT/FLOW_OUT_5.txt)" = 1095 ] || fail "series of the last run"
# The last run's parameters reached the model's parameter file.
tail -n 1 model.in | awk '{ print $2 }' > last.txt
grep -q "STORAGE_MM $(cat last.txt)" standin.par || fail "model.in not applied"
echo "best run: $(head -n 1 Marlo.OUT/Single_Obj/Single_Obj_best_par.txt)"
