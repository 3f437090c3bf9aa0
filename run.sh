#!/usr/bin/env bash
# Builds the game and starts it in an 800 x 600 window, with the developer
# page's tools ("--developer": F12, then M, G or Y). The demo data is
# written beside the program when it is missing or older than the tool that
# writes it. Arguments go to the game (e.g. --lang xx).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh
build=${BUILD_DIR:-build}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target corvane2 demodata
program="$build/corvane2/corvane2"
stamp="$build/corvane2/demodata.stamp"
if [ ! -f "$stamp" ] || [ "$build/tools/demodata" -nt "$stamp" ]; then
  "$build/tools/demodata" "$build/corvane2"
fi
exec "$program" --windowed --developer "$@"
