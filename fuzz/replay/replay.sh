#!/usr/bin/env bash
# One fuzz target as a test of the tests' build: writes its seed corpus afresh, then replays it with the
# options given (see ReplayDriver.cpp); a further folder among them (the target's kept regression inputs)
# is replayed before the corpus, and its inputs are mutated along with the seeds.
#   fuzz/replay/replay.sh CORPUS_FOLDER SEED_PROGRAM TARGET [OPTION...] [REGRESSION_FOLDER]
set -euo pipefail
corpus="$1" seeds="$2" target="$3"
shift 3
rm -rf "$corpus"
mkdir -p "$corpus"
"$seeds" "$corpus" >/dev/null
# Targets that read through the file system write each input to a temporary file: in memory when the
# machine has a memory file system, which makes those replays several times faster than on disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch="$(mktemp -d /dev/shm/velmora-fuzz.XXXXXX)"
  trap 'rm -rf "$scratch"' EXIT
  export TMPDIR="$scratch"
fi
"$target" "$@" "$corpus"
