#!/usr/bin/env bash
# The README's run after an interrupted show: a run of the program's own script whose window closes in
# the middle of the show (after its first game) leaves the show saved as unfinished; the next run of
# the script, as scripts/run.sh starts it, is asked whether to continue that show, answers with a new
# one and plays it whole: status 0, nothing on standard error, a show to its end in the summary.
#   tests/exe/pc/interrupted-show.sh PROGRAM DATA_FOLDER
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
data="$(cd "$2" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/user"
failures=0

fail() {
  echo "interrupted-show: $1" >&2
  failures=$((failures + 1))
}

# NAME ARGUMENTS...: the program as scripts/run-game.sh starts it, with the program's own script and a
# transcript; the exit status goes to NAME.status.
play() {
  local name="$1" status=0
  shift
  (cd "$data" && "$program" --autotest --input-script=scripts/run.txt --transcript="$scratch/$name.log" "$@") \
    >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
  echo "$status" >"$scratch/$name.status"
}

play interrupted --frames=15000
grep -q ' show game 2 ' "$scratch/interrupted.log" || fail "the first run did not reach the show's second game"
if grep -q ' show score ' "$scratch/interrupted.log"; then fail "the first run's show came to its end"; fi

play whole
[ "$(cat "$scratch/whole.status")" -eq 0 ] || fail "the run after the interrupted show ended with status $(cat "$scratch/whole.status")"
[ ! -s "$scratch/whole.err" ] || fail "the run after the interrupted show wrote on standard error: $(cat "$scratch/whole.err")"
grep -q ' popup show mode 6 buttons 2$' "$scratch/whole.log" || fail "the run was not asked whether to continue the saved show"
grep -q ' script line [0-9]*: callback MessageBox.swf secondClicked$' "$scratch/whole.log" ||
  fail "the script did not answer the question with a new show"
grep -qE '^Show: [0-9]+ games played, [0-9]+:[0-9]+ points, winner ' "$scratch/whole.out" ||
  fail "the run after the interrupted show played no whole show: $(cat "$scratch/whole.out")"
grep -q ' show game 1 ' "$scratch/whole.log" || fail "the new show did not start with its first game"

[ "$failures" -eq 0 ] || exit 1
echo "interrupted-show: the run after an interrupted show played a whole show"
