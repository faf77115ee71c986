#!/usr/bin/env bash
# What the program cannot use on its command line ends it before the game starts, with exit status 2,
# a message naming the option and no crash dump; a display-mode file that holds no display mode is
# named on standard error and replaced; and a crash before the game starts leaves a dump under the
# program's title.
#   tests/exe/pc/command-line-refusals.sh PROGRAM DATA_FOLDER
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
data="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/user"
failures=0

fail() {
  echo "command-line-refusals: $1" >&2
  failures=$((failures + 1))
}

# ARGUMENT EXPECTED_LINE (an extended regular expression for a whole line of standard error)
refused() {
  local status=0
  (cd "$data" && timeout 60 "$program" --autotest "$1" --frames=5) >"$scratch/output.txt" 2>"$scratch/errors.txt" || status=$?
  [ "$status" -eq 2 ] || fail "$1: exit status $status, not 2"
  grep -qE "^$2\$" "$scratch/errors.txt" || fail "$1: no line '$2' on standard error: $(cat "$scratch/errors.txt")"
  if grep -q '^Velmora: ' "$scratch/output.txt"; then fail "$1: the game ran"; fi
}

frames="the number of frames must be a whole number from 1 to 2147483647"
mode="the display mode must read WIDTHxHEIGHTxRATE, whole numbers with a width and height from 1 on, e\\.g\\. 1920x1080x60"
refused "--settings=$scratch" "velmora: option '--settings=$scratch': the file cannot be read \\(Is a directory\\)"
refused "--input-script=$scratch" "velmora: option '--input-script=$scratch': the file cannot be read \\(Is a directory\\)"
refused "--settings=$here/NotWellFormed.xml" "velmora: option '--settings=.*/NotWellFormed.xml': the file is not well-formed XML"
refused "--settings=$here/UnregisteredStartState.xml" \
  "velmora: option '--settings=.*/UnregisteredStartState.xml': the start state 'NoSuchState' is not registered"
refused "--input-script=$here/malformed-script.txt" "velmora: input script refused: .*/malformed-script.txt:3: unknown key 'ENTR'"
refused "--frames=99999999999999999999" "velmora: option '--frames=99999999999999999999': $frames"
refused "--frames=2147483648" "velmora: option '--frames=2147483648': $frames"
refused "--display-mode=0x0x0" "velmora: option '--display-mode=0x0x0': $mode"
refused "--display-mode=-1920x1080x60" "velmora: option '--display-mode=-1920x1080x60': $mode"
refused "--display-mode=99999999999x1080x60" "velmora: option '--display-mode=99999999999x1080x60': $mode"
refused "--display-mode=1234x567x60" \
  "velmora: option '--display-mode=1234x567x60': the launcher does not list this mode \\(it lists .*1920 x 1080 \\(60 Hz\\)\\)"

# A display-mode file that holds no display mode: named on standard error, then replaced by the mode the
# launcher chose.
mkdir -p "$XDG_DATA_HOME/Velmora"
cp "$here/garbage-display-mode.ini" "$XDG_DATA_HOME/Velmora/ZMK3.ini"
status=0
(cd "$data" && timeout 60 "$program" --autotest --frames=5) >"$scratch/output.txt" 2>"$scratch/errors.txt" || status=$?
[ "$status" -eq 0 ] || fail "a damaged ZMK3.ini: exit status $status"
grep -qE "^velmora: The display-mode file '.*/Velmora/ZMK3.ini' holds no display mode WIDTHxHEIGHTxRATE" "$scratch/errors.txt" ||
  fail "a damaged ZMK3.ini is not named on standard error"
grep -qE '^[0-9]+x[0-9]+x[0-9]+$' "$XDG_DATA_HOME/Velmora/ZMK3.ini" || fail "a damaged ZMK3.ini is not replaced"

dumps="$(find "$XDG_DATA_HOME" -name '*.dmp')"
[ -z "$dumps" ] || fail "crash dumps written: $dumps"

# A crash before the game starts: the program waits for its input script on a pipe and is aborted there
# (the pipe's writer opens once the program has opened it, and sends the signal before it closes it).
mkfifo "$scratch/script"
(cd "$data" && exec "$program" --autotest --input-script="$scratch/script") >"$scratch/output.txt" 2>&1 &
pid=$!
if ! timeout 60 bash -c 'exec 3>"$1"; kill -ABRT "$2"' _ "$scratch/script" "$pid"; then
  fail "the program never opened its input script"
  kill -KILL "$pid"
fi
status=0
{ wait "$pid"; } 2>/dev/null || status=$?
[ "$status" -ne 0 ] || fail "the aborted program exited with 0"
find "$XDG_DATA_HOME/Velmora" -name 'Velmora_*.dmp' | grep -q . ||
  fail "the crash before start-up left no dump under the program's title: $(ls "$XDG_DATA_HOME/Velmora")"

[ "$failures" -eq 0 ] || exit 1
echo "command-line-refusals: every refusal named its option"
