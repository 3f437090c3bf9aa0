#!/usr/bin/env bash
# Runs ctest on a machine made busy on purpose: one busy loop on each CPU of
# the list, pinned there with taskset, and ctest (its arguments passed
# through) pinned to the same CPUs, so that every test job shares its core
# with a loop that never sleeps. A test whose outcome depends on how fast
# frames run, or that reads a screen some slow frames have already deleted,
# fails here where an idle machine lets it pass.
#
#   scripts/busy-ctest.sh [--cpus LIST] [--loops N] [ctest arguments...]
#
# LIST is in taskset's form ("6,7", "4-7"); by default every CPU this script
# may run on. N is the number of loops on each CPU (default 1). Give ctest a
# --parallel of the number of CPUs, so that each test job has a core of its
# own to share with the loops. The exit status is ctest's. The loops stop
# when ctest ends, also when it fails or is interrupted, and a loop whose
# script is gone (killed outright) stops by itself.
set -euo pipefail

usage() {
  sed -n '9p' "$0" | sed 's/^#   /usage: /' >&2
  exit 2
}

cpus=
loops=1
while [ $# -gt 0 ]; do
  case $1 in
  --cpus)
    [ $# -ge 2 ] || usage
    cpus=$2
    shift 2
    ;;
  --loops)
    [ $# -ge 2 ] || usage
    loops=$2
    shift 2
    ;;
  *) break ;;
  esac
done
if [ -z "$cpus" ]; then
  # "pid 123's current affinity list: 0-7"
  cpus=$(taskset -pc $$)
  cpus=${cpus##*: }
fi
case $loops in
'' | *[!0-9]*)
  echo "busy-ctest: --loops needs a whole number, not '$loops'" >&2
  exit 2
  ;;
esac

# Every CPU number the list names, one a line.
expand_cpus() {
  local part first last
  local IFS=,
  for part in $1; do
    case $part in
    *[!0-9-]* | '' | -* | *- | *-*-*)
      echo "busy-ctest: '$1' is not a list of CPUs such as 6,7 or 4-7" >&2
      return 1
      ;;
    *-*)
      first=${part%-*}
      last=${part#*-}
      [ "$first" -le "$last" ] || {
        echo "busy-ctest: the range '$part' runs backwards" >&2
        return 1
      }
      seq "$first" "$last"
      ;;
    *) echo "$part" ;;
    esac
  done
}
cpu_list=$(expand_cpus "$cpus") || exit 2

pids=()
stop_loops() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The loop counts in the shell itself and looks every so often whether this
# script is still there.
for cpu in $cpu_list; do
  for _ in $(seq 1 "$loops"); do
    taskset -c "$cpu" sh -c 'n=0; while :; do n=$((n + 1)); if [ $n -ge 200000 ]; then
        n=0; kill -0 "$1" 2>/dev/null || exit 0; fi; done' busy-loop $$ &
    pids+=($!)
  done
done
echo "busy-ctest: ${#pids[@]} busy loop(s) on CPUs $cpus (pids ${pids[*]}); ctest runs there too" >&2

status=0
taskset -c "$cpus" ctest "$@" || status=$?
exit "$status"
