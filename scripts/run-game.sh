#!/usr/bin/env bash
# Runs the game of a build folder headless on that folder's generated sample data; further arguments
# go to the game. scripts/run.sh runs the release build this way.
#   scripts/run-game.sh BUILD_DIR --frames=5
set -euo pipefail
build_dir="$(cd "$1" && pwd)"
shift
# The game reads its data folder "DvdPc" from the current folder: the generated sample data.
cd "$build_dir/sampledata"
exec "$build_dir/exe/pc/velmora" --autotest "$@"
