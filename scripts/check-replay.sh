#!/usr/bin/env bash
# The deterministic replay check: plays an input script twice headless, each run in a scratch user
# folder, and fails unless both runs write the same transcript and the same ZMK3.SAV, byte for byte.
# With --other-seed=N a third run plays the script with that seed instead and must write another
# transcript (so that the check is not vacuous: the seed reaches what the script plays). Each
# --expect=EVENT names the start of an event the first run's transcript must hold (what the script is
# meant to reach); --settings=FILE goes to every run; --timeout=SECONDS limits each run (600 s). With
# --quiet every run must write nothing on standard error (a clean run on undamaged data has no problem
# to report).
#   scripts/check-replay.sh PROGRAM DATA_FOLDER SCRIPT [--other-seed=N] [--settings=FILE] [--quiet]
#                           [--timeout=SECONDS] [--expect=EVENT ...]
# PROGRAM is the game (exe/pc/velmora) or a program linked like it; it runs in DATA_FOLDER, the folder
# that holds the data folder "DvdPc".
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: scripts/check-replay.sh PROGRAM DATA_FOLDER SCRIPT [--other-seed=N] [--settings=FILE] [--quiet] [--timeout=SECONDS] [--expect=EVENT ...]" >&2; exit 2; }
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
data="$(cd "$2" && pwd)"
script="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
shift 3
other_seed=""
run_timeout=600
quiet=0
settings=()
expected=()
for option in "$@"; do
  case "$option" in
    --other-seed=*) other_seed="${option#--other-seed=}" ;;
    --timeout=*) run_timeout="${option#--timeout=}" ;;
    --expect=*) expected+=("${option#--expect=}") ;;
    --quiet) quiet=1 ;;
    --settings=*) settings=("--settings=$(cd "$(dirname "${option#--settings=}")" && pwd)/$(basename "${option#--settings=}")") ;;
    *) echo "check-replay: unknown option $option" >&2; exit 2 ;;
  esac
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One run: its transcript, the save file it leaves, its output and its standard error in NAME/.
run() {
  local name="$1" input="$2"
  mkdir -p "$scratch/$name"
  local status=0
  (cd "$data" && XDG_DATA_HOME="$scratch/$name/user" timeout "$run_timeout" "$program" --autotest "${settings[@]}" \
     --input-script="$input" --transcript="$scratch/$name/transcript.txt") >"$scratch/$name/output.txt" \
     2>"$scratch/$name/errors.txt" || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$scratch/$name/output.txt" "$scratch/$name/errors.txt"
    echo "check-replay: run $name of $(basename "$script") exited with status $status" >&2
    exit 1
  fi
  if [ "$quiet" -eq 1 ] && [ -s "$scratch/$name/errors.txt" ]; then
    head -20 "$scratch/$name/errors.txt"
    echo "check-replay: run $name of $(basename "$script") wrote to standard error" >&2
    exit 1
  fi
}

# The two runs side by side: each has its own user folder and transcript.
run first "$script" & first=$!
run second "$script" & second=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
[ "$failed" -eq 0 ] || exit 1
cmp "$scratch/first/transcript.txt" "$scratch/second/transcript.txt" ||
  { diff "$scratch/first/transcript.txt" "$scratch/second/transcript.txt" | head -20; echo "check-replay: the transcripts differ" >&2; exit 1; }
cmp "$scratch/first/user/Velmora/ZMK3.SAV" "$scratch/second/user/Velmora/ZMK3.SAV" ||
  { echo "check-replay: the save files differ" >&2; exit 1; }
for event in "${expected[@]}"; do
  # An event is the line after its frame number.
  awk -v event="$event" '{ sub(/^[0-9]+ /, ""); if (index($0, event) == 1) found = 1 } END { exit !found }' \
    "$scratch/first/transcript.txt" ||
    { echo "check-replay: the transcript of $(basename "$script") holds no event '$event'" >&2; exit 1; }
done
events="$(wc -l <"$scratch/first/transcript.txt")"
echo "check-replay: $(basename "$script"): two runs, $events events, identical transcripts and save files"

if [ -n "$other_seed" ]; then
  # The seed line takes the place of the script's own (or comes last), so no entry changes its line.
  if grep -q '^[[:space:]]*seed[[:space:]]' "$script"; then
    sed "s/^[[:space:]]*seed[[:space:]].*/seed $other_seed/" "$script" >"$scratch/reseeded.txt"
  else
    { cat "$script"; echo "seed $other_seed"; } >"$scratch/reseeded.txt"
  fi
  run third "$scratch/reseeded.txt"
  if cmp -s "$scratch/first/transcript.txt" "$scratch/third/transcript.txt"; then
    echo "check-replay: seed $other_seed gave the same transcript" >&2
    exit 1
  fi
  echo "check-replay: $(basename "$script"): seed $other_seed plays another run"
fi
