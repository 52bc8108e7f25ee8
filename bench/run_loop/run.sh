#!/bin/sh
# Process start of the run loop: loop_model_runs over 1000 runs with an editor, model and batch
# that do nothing (so the figure is the starts of set_run_values and the others), and 1000 starts
# of step_run_counter alone, beside a shell loop starting /bin/true as often. With a second build
# folder (e.g. of the previous commit) the same figures for its programs. Prints the best wall
# time of 3 repeats; also the size of each build's bin/ and of an install of it.
# Usage: bench/run_loop/run.sh <build-dir> [other-build-dir]
set -eu
LC_ALL=C
export LC_ALL
work=$(mktemp -d "${TMPDIR:-/tmp}/run_loop_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

best() { # command...: the fastest wall time of 3 repeats, in seconds
  i=0
  while [ $i -lt 3 ]; do
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || { echo failed; return; }
    end=$(date +%s.%N)
    echo "$start $end"
    i=$((i + 1))
  done | awk '$1 == "failed" { bad = 1 } { t = $2 - $1; if (NR == 1 || t < m) m = t } END { if (bad) print "failed"; else printf "%.4f\n", m }'
}
starts() { # program count
  i=0
  while [ $i -lt "$2" ]; do "$1"; i=$((i + 1)); done
}

project() { # folder: 4 parameters, 1000 runs, a model and editor that do nothing, an empty batch
  mkdir -p "$1/ECHO" "$1/Orvan.IN" "$1/Marlo.IN"
  printf '4  : number of parameters\n1000  : number of simulations\nA 0 1\nB 0 10\nC 1 2\nD 10 150\n' > "$1/Orvan.IN/par_inf.txt"
  printf '1  : first run\n1000  : last run\n' > "$1/Orvan_Tovrin.def"
  cp /bin/true "$1/Tovrin"
  cp /bin/true "$1/swat"
  : > "$1/Orvan_extract.bat"
  echo "    0" > "$1/Marlo.IN/trk.txt"
}

figures() { # build-dir
  bin=$(cd "$1/bin" && pwd)
  folder=$work/$(echo "$1" | tr '/' '_')
  project "$folder"
  cd "$folder"
  PATH="$bin:$PATH" stratified_draw > /dev/null
  loop=$(PATH="$bin:$PATH" best loop_model_runs)
  [ "$(awk '{ print $1 }' Orvan.IN/trk.txt)" = 1000 ] || { echo "loop_model_runs: not 1000 runs in $1"; exit 1; }
  counter=$(best starts "$bin/step_run_counter" 1000)
  prefix=$work/prefix
  rm -rf "$prefix"
  echo "$1:"
  echo "   loop_model_runs, 1000 runs:       $loop s"
  echo "   step_run_counter, 1000 starts:    $counter s"
  if cmake --install "$1" --prefix "$prefix" > /dev/null 2>&1; then
    echo "   bin/: $(du -sh "$bin" | awk '{ print $1 }')   install: $(du -sh "$prefix" | awk '{ print $1 }') in $(ls "$prefix/bin" | wc -l) names"
  else
    echo "   bin/: $(du -sh "$bin" | awk '{ print $1 }')   (not installed: the build is not complete)"
  fi
  cd "$work"
}

build=$(cd "${1:?usage: run.sh <build-dir> [other-build-dir]}" && pwd)
other=${2:+$(cd "$2" && pwd)}
echo "shell loop, 1000 x /bin/true:       $(best starts /bin/true 1000) s"
figures "$build"
[ -z "$other" ] || figures "$other"
