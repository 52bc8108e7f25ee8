#!/bin/sh
# Builds the programs and the stand-ins (no tests, so GoogleTest is not needed), runs one
# calibration iteration on the demo project with the stand-in model, its validation on a second
# period and a swarm search, from the build tree's bin/, and prints a summary of their figures.
# Usage: demo/run.sh [working-folder]   (default: demo-run/ at the top, the search in
# <working-folder>-search/; BUILD_DIR: build-demo/)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-demo}
work=${1:-$root/demo-run}
jobs=$(nproc 2>/dev/null || echo 2)
echo "== configuring the build in $build"
cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF
echo "== building the programs and the stand-ins ($jobs jobs)"
cmake --build "$build" -j "$jobs"
echo "== running one iteration in $work"
"$root/demo/iteration.sh" "$build/bin" "$work"
echo
echo "== validating the iteration's parameter sets on a second period"
"$root/demo/validate.sh" "$build/bin" "$work"
echo
echo "== a swarm search in $work-search"
"$root/demo/search.sh" "$build/bin" "$work-search"
"$root/demo/summary.sh" "$work" "$work-search"
