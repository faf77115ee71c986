#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) in build/fuzz and
# runs each one for a bounded number of inputs, starting from a seed corpus that its seed program writes.
# Every fuzz/<subsystem>/<Name>Fuzz.cpp is one target.
#   scripts/fuzz.sh                       20000 inputs (at most 20 s) per target, fixed seed
#   scripts/fuzz.sh -runs=-1 -max_total_time=600   a longer run: further libFuzzer options are passed on, later ones win
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/fuzz"

CC=clang CXX=clang++ "$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=address -DVELMORA_BUILD_TESTS=OFF

targets=()
for source in "$root"/fuzz/*/*Fuzz.cpp; do
  name="$(basename "$source" Fuzz.cpp)"
  targets+=("$name")
done
build_targets=()
for target in "${targets[@]}"; do
  build_targets+=("fuzz_$target" "fuzz_${target}Seeds")
done
cmake --build "$build_dir" --target "${build_targets[@]}"
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  "$build_dir/fuzz/fuzz_${target}Seeds" "$corpus"
  "$build_dir/fuzz/fuzz_$target" -runs=20000 -max_total_time=20 -seed=1 -print_final_stats=0 "$@" "$corpus"
done
