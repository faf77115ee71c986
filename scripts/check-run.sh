#!/usr/bin/env bash
# Runs the game with a scratch user folder and its output going to a file, and fails unless it exits
# with 0, prints its summary line, writes nothing on standard error and no crash dump; and fails unless
# a frame count that does not parse ends the game at once with status 2 and a message naming the
# option. The game on damaged data is the test damaged_data's (scripts/check-damage.sh).
#   scripts/check-run.sh BUILD_DIR FRAMES  the game of that build folder (the tests'), for N frames
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
output="$scratch/output.txt"

[ $# -eq 2 ] || { echo "usage: scripts/check-run.sh BUILD_DIR FRAMES" >&2; exit 2; }
status=0
XDG_DATA_HOME="$scratch/user" "$root/scripts/run-game.sh" "$1" --frames="$2" >"$output" 2>"$scratch/errors.txt" ||
  status=$?
cat "$scratch/errors.txt" >>"$output"

fail() {
  cat "$output"
  echo "check-run: the game $1" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "exited with status $status"
summary="$(grep -E '^Velmora: [0-9]+ frames, [0-9]+ start-up steps, [0-9.]+ ms per frame$' "$output")" ||
  fail "printed no summary line"
[ ! -s "$scratch/errors.txt" ] || fail "wrote to standard error on the undamaged data"
dumps="$(find "$scratch/user" -name '*.dmp' 2>/dev/null)"
[ -z "$dumps" ] || fail "wrote a crash dump: $dumps"

refused=0
XDG_DATA_HOME="$scratch/user" timeout 60 "$root/scripts/run-game.sh" "$1" --frames=abc >"$output" 2>&1 || refused=$?
[ "$refused" -eq 2 ] && grep -q "option '--frames=abc'" "$output" ||
  fail "answered --frames=abc with status $refused"

echo "check-run: $summary"
