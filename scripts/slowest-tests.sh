#!/usr/bin/env bash
# Lists the slowest tests of the last CTest run in a build folder, from the results its test programs
# wrote to <build>/test-results (cmake/TestPrograms.cmake).
#   scripts/slowest-tests.sh [BUILD_DIR] [COUNT]    default build/test, 10
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
results="${1:-$root/build/test}/test-results"
count="${2:-10}"
shopt -s nullglob
files=("$results"/*.xml)
[ ${#files[@]} -gt 0 ] || { echo "slowest-tests: no results in $results" >&2; exit 2; }
echo "The $count slowest tests (seconds):"
for file in "${files[@]}"; do
  program="$(basename "$file" .xml)"
  sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".* classname="\([^"]*\)".*/\2 \3.\1/p' "$file" |
    sed "s|\$| ($program)|"
done | sort -rn | awk -v count="$count" 'NR <= count'
