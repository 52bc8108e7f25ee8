#!/bin/sh
# Swarm search benchmark: flock_search_one over 1000 runs (100 particles x 10 iterations, 4
# parameters, one series of 365 observed steps) with a batch and a scorer that only write
# their files (the run's series, model.out; 4 runs in 10 behavioural), beside a shell loop that
# starts the same two programs 1000 times. Prints the best wall time of the repeats, the peak
# memory and the ratio.
# Usage: bench/swarm/run.sh <build-dir> [repeats]
set -eu
LC_ALL=C
export LC_ALL
build=$(cd "${1:?usage: run.sh <build-dir> [repeats]}" && pwd)
repeats=${2:-3}
timer=$build/bench/bench_timer
[ -x "$timer" ] || { echo "bench_timer not built in $build/bench"; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/swarm_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p ECHO Marlo.IN Marlo.OUT/Single_Obj
printf '100  : swarm size\n10  : iterations\n0.9\n0\n4\nA 0 1\nB 0 10\nC 1 2\nD 10 150\n' > Marlo.IN/par_inf.txt
awk 'BEGIN { printf "1\n5\n1 1 1 1 1 1 1 1 1 1 1\n0.5\n1\nFLOW\n1\n-1\n1\n1\n10\n365\nstep date value\n"
             for (d = 1; d <= 365; ++d) printf "%d d%d %.3f\n", d, d, 1 + (d % 30) / 10 }' > Marlo.IN/observed.txt
echo FLOW.txt > Marlo.IN/var_file_name.txt
awk 'BEGIN { for (d = 1; d <= 365; ++d) printf "%d  %e\n", d, 1 + (d % 29) / 10 }' > series.txt
# Both write their files without starting another process.
cat > programbatch.bat <<'BATCH'
while IFS= read -r line; do printf '%s\n' "$line"; done < series.txt > Marlo.OUT/FLOW.txt
BATCH
cat > flock_score_one <<'SCORER'
#!/bin/sh
read n rest < Marlo.IN/trk.txt
printf '0.%d\n' $((n % 10)) > model.out
SCORER
chmod +x flock_score_one
echo 0 > Marlo.IN/trk.txt

best() { # command...: "seconds kilobytes" of the fastest repeat, the largest peak
  i=0
  while [ $i -lt "$repeats" ]; do
    rm -f Marlo.OUT/beh_* Marlo.OUT/Single_Obj/*
    "$timer" "$@"
    i=$((i + 1))
  done | awk 'NR == 1 || $1 < t { t = $1 } $2 > m { m = $2 } $3 != 0 { bad = 1 }
              END { if (bad) print "failed"; else printf "%.3f %d\n", t, m }'
}
loop=$(best sh -c 'i=0; while [ $i -lt 1000 ]; do sh programbatch.bat; ./flock_score_one; i=$((i + 1)); done')
search=$(best "$build/bin/flock_search_one")
[ "$search" != failed ] || { echo "flock_search_one failed"; exit 1; }
[ "$(grep -c '^ [0-9]' Marlo.OUT/Single_Obj/Single_Obj_goal.txt)" = 1000 ] || { echo "not 1000 runs"; exit 1; }
echo "$loop $search" | awk '{
  printf "shell loop, 1000 x (batch + scorer):  %7.3f s  peak %6d KB\n", $1, $2
  printf "flock_search_one, 1000 runs:          %7.3f s  peak %6d KB\n", $3, $4
  printf "ratio:                                %7.2f  (target at most 1.3)\n", $3 / $1
}'
echo "behavioural runs: $(cat Marlo.OUT/Single_Obj/Single_Obj_no_beh_sims.txt)"
