#!/bin/sh
# Builds the programs and the stand-ins (no tests, so GoogleTest is not needed), runs one
# calibration iteration on the demo project with the stand-in model, its validation on a second
# period and a swarm search, from the build tree's bin/, and prints a summary of their figures.
# Each step keeps its own folder, where it can be run again: the iteration in <working-folder>,
# the validation in <working-folder>-validation, the search in <working-folder>-search.
# A folder that exists is replaced only when an earlier demo run made it; any other is refused.
# Usage: demo/run.sh [working-folder]   (default: demo-run/ at the top; BUILD_DIR: build-demo/;
# JOBS or CMAKE_BUILD_PARALLEL_LEVEL: the build's jobs, the number of cores by default)
set -e
LC_ALL=C
export LC_ALL
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-demo}
work=${1:-$root/demo-run}
work=${work%/}
validation=$work-validation
search=$work-search
. "$root/demo/work_folder.sh"
for folder in "$work" "$validation" "$search"; do demo_folder_free "$folder" || exit 1; done
jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}}
echo "== configuring the build in $build"
cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF
echo "== building the programs and the stand-ins ($jobs jobs)"
cmake --build "$build" -j "$jobs"
echo "== running one iteration in $work"
"$root/demo/iteration.sh" "$build/bin" "$work"
echo
echo "== validating the iteration's parameter sets on a second period, in $validation"
"$root/demo/validate.sh" "$build/bin" "$work" "$validation"
echo
echo "== a swarm search in $search"
"$root/demo/search.sh" "$build/bin" "$search"
"$root/demo/summary.sh" "$work" "$validation" "$search"
