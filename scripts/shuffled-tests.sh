#!/usr/bin/env bash
# Runs every test program of a build folder whole, once, its tests in a shuffled order with a fixed
# seed (VELMORA_TEST_SEED tries another), so that a test that leaves the process changed fails here.
# Each program runs from its own folder, as CTest runs it. Programs CTest already ran whole and shuffled
# (listed in BUILD_DIR/test-whole) are skipped.
#   scripts/shuffled-tests.sh BUILD_DIR
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
seed="${VELMORA_TEST_SEED:-1}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

run_shuffled() {
  local program="$1" seed="$2" logs="$3"
  local log folder
  log="$logs/$(basename "$program").log"
  # A temporary folder of its own, as CTest gives each part, so that runs side by side never share one.
  folder="$logs/$(basename "$program").tmp"
  mkdir -p "$folder"
  if (cd "$(dirname "$program")" && TEST_TMPDIR="$folder" TMPDIR="$folder" \
        "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) >"$log" 2>&1; then
    echo "shuffled-tests: $(basename "$program") passed (seed $seed)"
  else
    tail -n 60 "$log"
    echo "shuffled-tests: $(basename "$program") FAILED run whole with --gtest_shuffle --gtest_random_seed=$seed" >&2
    return 1
  fi
}
export -f run_shuffled

find "$build_dir" -name '*_tests' -type f -perm -u+x -not -path '*/CMakeFiles/*' -print0 | sort -z |
  while IFS= read -r -d '' program; do
    [ -e "$build_dir/test-whole/$(basename "$program")" ] || printf '%s\0' "$program"
  done |
  xargs -0 -r -P "$(nproc)" -I{} bash -c 'run_shuffled "$@"' _ {} "$seed" "$logs"
