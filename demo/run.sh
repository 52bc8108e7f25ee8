#!/bin/sh
# Builds the programs and runs one calibration iteration on the demo project with the
# stand-in model. Usage: demo/run.sh [working-folder]   (default: demo-run/ at the top)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=${1:-$root/demo-run}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" > /dev/null
cmake --build "$build" -j "$jobs" > /dev/null
cmake --install "$build" --prefix "$build/install" > /dev/null

rm -rf "$work"
cp -R "$root/demo/project" "$work"
find "$work" -name .keep -type f -delete
PATH="$build/install/bin:$PATH"
export PATH
cd "$work"

echo "== stratified_draw: Latin-hypercube sample"
stratified_draw
echo "== loop_model_runs: one model run per parameter set (console in loop_console.txt)"
loop_model_runs > loop_console.txt
grep -c 'runs finished' loop_console.txt | sed 's/^/   runs finished: /'

echo
echo "Results in $work:"
echo "   parameter sets      Orvan.IN/par_val.txt"
echo "   logs                ECHO/"
