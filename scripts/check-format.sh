#!/usr/bin/env bash
# Checks that every C++ source in the repository is laid out as .clang-format
# says. With --fix it rewrites the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null || { echo "check-format: $format is missing (scripts/debian-packages.txt)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
report=$("$format" --dry-run "${files[@]}" 2>&1) || { echo "$report" >&2; exit 1; }
if [ -n "$report" ]; then
  echo "$report" | grep -oE '^[^: ]+\.(cpp|h):[0-9]+' | awk -F: '!seen[$1]++' | head -20 >&2 || true
  echo "check-format: the files above are not laid out as .clang-format says; run scripts/check-format.sh --fix" >&2
  exit 1
fi
