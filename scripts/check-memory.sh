#!/usr/bin/env bash
# Plays the sample data's ten shows back to back in one process (scripts/shows.txt) with the release
# build's memory curve tool (tools/memorycurve): prints each show's peak and end and fails unless every
# show after the first three ends within a few per cent of the highest peak of the first three. Takes a
# few CPU-minutes.
#   scripts/check-memory.sh [--tolerance=PERCENT] [--transcript=FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/release"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build "$build_dir" --target memorycurve
"$build_dir/tools/memorycurve/memorycurve" --input-script=scripts/shows.txt "$@"
