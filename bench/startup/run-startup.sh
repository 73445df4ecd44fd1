#!/bin/sh
# Start-up to first frame and peak memory of the editor against an empty Qt main window.
# Usage: bench/startup/run-startup.sh [build folder] [runs] [launcher options, e.g. --platform xcb]
# (defaults: ./build, 20 runs, offscreen)
set -eu
build=${1:-build}
runs=${2:-20}
shift $(( $# < 2 ? $# : 2 ))
cmake --build "$build" --target startup_launcher >/dev/null
exec "$build/bench/startup/startup_launcher" \
    --empty "$build/bench/startup/empty_qt_probe" \
    --menu "$build/bench/startup/menu_qt_probe" \
    --kelvar "$build/bench/startup/kelvar_startup_probe" \
    --tune "$build/run/Kelvar.Mid" \
    --faces "$build/run/faces" \
    --runs "$runs" "$@"
