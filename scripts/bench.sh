#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all (or those whose name matches $1), passing the
# further arguments to each: scripts/bench.sh MiniGameFrameBench --benchmark_filter=/AirhockeyMiniGame/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/bench"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCHMARKS=ON
cmake --build "$build_dir"
for program in "$build_dir"/bench/bench_*; do
  case "$(basename "$program")" in *${1:-}*) "$program" "${@:2}" ;; esac
done
