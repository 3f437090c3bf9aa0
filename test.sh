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
# Share cache hits between checkouts in different folders (CI clones afresh).
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEWICK_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

# What each layer may include, and every header compiling on its own.
bash scripts/layer-fence.sh "$build"
# Every C++ source laid out as .clang-format says.
bash scripts/check-format.sh

# Window and audio tests run headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 300)

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# so memory faults and undefined behaviour fail the run too
# (CASEWICK_SANITIZE=0 skips this pass).
if [ "${CASEWICK_SANITIZE:-1}" != 0 ]; then
  san="$build-sanitize"
  cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=None -DCASEWICK_WERROR=ON -DCASEWICK_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" >/dev/null
  cmake --build "$san" --parallel "$jobs"
  export ASAN_OPTIONS=detect_leaks=1
  (cd "$san" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
fi
