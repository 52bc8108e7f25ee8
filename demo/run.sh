#!/bin/sh
# Builds the programs and the stand-ins (no tests, so GoogleTest is not needed) and runs one
# calibration iteration on the demo project with the stand-in model, from the build tree's bin/.
# Usage: demo/run.sh [working-folder]   (default: demo-run/ at the top; BUILD_DIR: build-demo/)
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
exec "$root/demo/iteration.sh" "$build/bin" "$work"
