#!/usr/bin/env bash
# Builds everything and runs every test. Installs the Debian packages the
# build needs when they are missing (see scripts/debian-packages.txt).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh

build=${BUILD_DIR:-build}
jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEWICK_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

# Window and audio tests run headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 300
