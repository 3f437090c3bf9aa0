#!/usr/bin/env bash
# Builds everything and runs every test. Installs the Debian packages the
# build needs when they are missing (see scripts/debian-packages.txt).
# Prints how long each stage took (wall and CPU seconds) and the total.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-packages.sh

build=${BUILD_DIR:-build}
jobs=$(nproc)
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Room for both builds (plain and sanitizer, some 5 GB together) with
# space to spare, so that one does not push the other out of the cache.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
# Share cache hits between checkouts in different folders (CI clones afresh).
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

# cpu: the CPU seconds (user + system) of this script's finished children
# so far (bash's times, read without a subshell, which would count its own).
timing=$(mktemp -d)
cpu=0
measure_cpu() {
  local user system t minutes seconds total=0
  times > "$timing/times"
  { read -r _ _ && read -r user system; } < "$timing/times"
  for t in "$user" "$system"; do
    # "1m2.345s"
    minutes=${t%%m*}
    seconds=${t#*m}
    seconds=${seconds%s}
    total=$((total + minutes * 60000 + 10#${seconds%.*} * 1000 + 10#${seconds#*.}))
  done
  cpu=$((total / 1000))
}
started=$SECONDS
stages=()
# stage <name> <command...>: runs the command and notes its time.
stage() {
  local name=$1 t0=$SECONDS c0 line
  shift
  measure_cpu
  c0=$cpu
  "$@"
  measure_cpu
  printf -v line '%-20s %6d s wall %7d s CPU' "$name" $((SECONDS - t0)) $((cpu - c0))
  stages+=("$line")
  echo "test.sh: $line"
}
summary() {
  local line
  measure_cpu
  echo "test.sh: the stages' times"
  for line in "${stages[@]}"; do echo "  $line"; done
  printf '  %-20s %6d s wall %7d s CPU\n' total $((SECONDS - started)) "$cpu"
  rm -rf "$timing"
}
trap summary EXIT

# Window and audio tests run headless.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

build_plain() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASEWICK_WERROR=ON >/dev/null
  cmake --build "$build" --parallel "$jobs"
}
stage "configure and build" build_plain
# What each layer may include, and every header compiling on its own.
stage "layer fence" bash scripts/layer-fence.sh "$build"
# Every C++ source laid out as .clang-format says.
stage "format check" bash scripts/check-format.sh
# Each suite's cases run in a few GoogleTest shards (see tests/CMakeLists.txt):
# a failing shard's output names its failing cases.
stage "plain tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# so memory faults and undefined behaviour fail the run too
# (CASEWICK_SANITIZE=0 skips this pass). The checks that run no compiled
# code (the fence's planted violations, the format) and the benchmarks run
# only in the plain pass.
if [ "${CASEWICK_SANITIZE:-1}" != 0 ]; then
  san="$build-sanitize"
  build_sanitize() {
    cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=None -DCASEWICK_WERROR=ON -DCASEWICK_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" >/dev/null
    cmake --build "$san" --parallel "$jobs"
  }
  stage "sanitizer build" build_sanitize
  export ASAN_OPTIONS=detect_leaks=1
  stage "sanitizer tests" ctest --test-dir "$san" --output-on-failure --parallel "$jobs" --timeout 600
fi
