#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in build/fuzz and
# runs each one for a bounded number of inputs, starting from a seed corpus that its seed program writes.
# Every fuzz/<subsystem>/<Name>Fuzz.cpp is one target. The targets run side by side, one per core; each
# one's output (also in build/fuzz/fuzz_<Name>.log) is shown when all have finished. An input that crashes
# a target is kept as build/fuzz/artifacts/<Name>-crash-<hash> (timeouts and leaks likewise).
#   scripts/fuzz.sh                       20000 inputs (at most 20 s) per target, fixed seed
#   scripts/fuzz.sh --long SECONDS       every target for the given time, without an input limit; an input
#                                         that runs longer than 30 s counts as a failure
#   scripts/fuzz.sh --jobs N              at most N targets at a time (default: one per core)
#   scripts/fuzz.sh Name...               only the targets named (fuzz_<Name>), in that order
#   scripts/fuzz.sh -runs=-1 -max_total_time=600   the same by hand: further libFuzzer options are passed on, later ones win
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/fuzz"

options=()
parallel="$(nproc)"
chosen=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long) options+=(-runs=-1 "-max_total_time=$2" -timeout=30); shift 2 ;;
    --jobs) parallel="$2"; shift 2 ;;
    -*) options+=("$1"); shift ;;
    *) chosen+=("$1"); shift ;;
  esac
done
set -- ${options[@]+"${options[@]}"}

CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=address -DVELMORA_BUILD_TESTS=OFF

targets=()
# Targets sit in the subsystem's folder below fuzz/, which may be nested (fuzz/minigames/framework).
for source in "$root"/fuzz/*/*Fuzz.cpp "$root"/fuzz/*/*/*Fuzz.cpp; do
  [ -f "$source" ] || continue
  targets+=("$(basename "$source" Fuzz.cpp)")
done
if [ ${#chosen[@]} -gt 0 ]; then
  for name in "${chosen[@]}"; do
    [[ " ${targets[*]} " == *" $name "* ]] || { echo "no fuzz target $name" >&2; exit 2; }
  done
  targets=("${chosen[@]}")
fi
build_targets=()
for target in "${targets[@]}"; do
  build_targets+=("fuzz_$target" "fuzz_${target}Seeds")
done
cmake --build "$build_dir" --target "${build_targets[@]}"

# run_target NAME [libFuzzer options]: writes the seed corpus, fuzzes from it and leaves the target's exit
# status in its status file.
run_target() {
  local target="$1" corpus="$build_dir/corpus/$1"
  shift
  rm -rf "$corpus"
  mkdir -p "$corpus" "$build_dir/artifacts"
  local status=0
  # Inputs that once found a fault (fuzz/<subsystem>/regressions/<Name>/) join the seeds.
  for kept in "$root"/fuzz/*/regressions/"$target"/* "$root"/fuzz/*/*/regressions/"$target"/*; do
    if [ -f "$kept" ]; then cp "$kept" "$corpus/"; fi
  done
  "$build_dir/fuzz/fuzz_${target}Seeds" "$corpus" &&
    "$build_dir/fuzz/fuzz_$target" -runs=20000 -max_total_time=20 -seed=1 -print_final_stats=0 \
      "-artifact_prefix=$build_dir/artifacts/$target-" "$@" "$corpus" ||
    status=$?
  echo "$status" >"$build_dir/fuzz_$target.status"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  rm -f "$build_dir/fuzz_$target.status"
  run_target "$target" "$@" >"$build_dir/fuzz_$target.log" 2>&1 &
done
wait
failed=0
for target in "${targets[@]}"; do
  echo "== fuzz_$target"
  cat "$build_dir/fuzz_$target.log"
  [ "$(cat "$build_dir/fuzz_$target.status" 2>/dev/null)" = 0 ] || { echo "fuzz_$target failed"; failed=1; }
done
exit "$failed"
