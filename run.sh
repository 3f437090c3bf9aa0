#!/usr/bin/env bash
# Builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh
build=${BUILD_DIR:-build}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
if [ -x "$build/corvane2/corvane2" ]; then
  exec "$build/corvane2/corvane2" "$@"
fi
echo "The game's program is not built yet: only the libraries and their tests exist so far."
exit 0
