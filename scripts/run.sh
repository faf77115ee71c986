#!/usr/bin/env bash
# Builds the game and runs it headless on the generated sample data for a fixed number of frames;
# extra arguments go to the game (a later --frames=N wins).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/release"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build "$build_dir" --target velmora
"$root/scripts/run-game.sh" "$build_dir" --frames=120 "$@"
