#!/bin/sh
# Builds the programs, installs them under the build folder and runs one calibration
# iteration on the demo project with the stand-in model. Usage: demo/run.sh [working-folder]   (default: demo-run/ at the top)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
work=${1:-$root/demo-run}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" > /dev/null
cmake --build "$build" -j "$jobs" > /dev/null
cmake --install "$build" --prefix "$build/install" > /dev/null

exec "$root/demo/iteration.sh" "$build/install/bin" "$work"
