#!/usr/bin/env bash
# Runs a benchmark program once for the tests: run-once.sh <line> <program>
# [arguments...]. Fails when the program fails, when Google Benchmark
# reports an error of a benchmark, or when no line of the output matches the
# extended regular expression <line> (the program's ratio line). Prints the
# output either way.
set -u
expected=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out" 2>&1
status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "run-once: $1 failed (exit status $status)"
  exit 1
fi
if grep -q "ERROR OCCURRED" "$out"; then
  echo "run-once: a benchmark of $1 reported an error"
  exit 1
fi
if ! grep -qE -- "$expected" "$out"; then
  echo "run-once: $1 printed no line matching: $expected"
  exit 1
fi
