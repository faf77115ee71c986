#!/usr/bin/env bash
# Builds the game and replays its sample input script headless on the generated sample data (see
# docs/scripted-runs.md); extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/release"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build "$build_dir" --target velmora
"$root/scripts/run-game.sh" "$build_dir" --input-script=scripts/run.txt "$@"
