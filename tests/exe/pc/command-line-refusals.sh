#!/usr/bin/env bash
# What the program cannot use on its command line (an unknown option, a value that does not parse, a
# file it cannot read or that has no end) ends it before the game starts, with exit status 2, a message
# naming the option and no crash dump, as does a start outside the folder that holds the data; a
# display-mode file that holds no display mode is named on standard error and replaced; and a crash
# leaves a dump under the program's title, named by the wall clock also in a scripted run, and one line
# on standard error naming it.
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

# ARGUMENT EXPECTED_LINE [MORE ARGUMENTS] (EXPECTED_LINE an extended regular expression for a whole
# line of standard error)
refused() {
  local argument="$1" expected="$2" status=0
  shift 2
  (cd "$data" && timeout 60 "$program" --autotest "$argument" "$@" --frames=5) >"$scratch/output.txt" 2>"$scratch/errors.txt" ||
    status=$?
  [ "$status" -eq 2 ] || fail "$argument: exit status $status, not 2"
  grep -qE "^$expected\$" "$scratch/errors.txt" || fail "$argument: no line '$expected' on standard error: $(cat "$scratch/errors.txt")"
  if grep -q '^Velmora: ' "$scratch/output.txt"; then fail "$argument: the game ran"; fi
}

frames="the number of frames must be a whole number from 1 to 2147483647"
mode="the display mode must read WIDTHxHEIGHTxRATE, whole numbers with a width and height from 1 on, e\\.g\\. 1920x1080x60"
refused "--settings=$scratch" "velmora: option '--settings=$scratch': the file cannot be read \\(Is a directory\\)"
refused "--input-script=$scratch" "velmora: option '--input-script=$scratch': the file cannot be read \\(Is a directory\\)"
refused "--settings=$here/NotWellFormed.xml" "velmora: option '--settings=.*/NotWellFormed.xml': the file is not well-formed XML"
refused "--input-script=$here/malformed-script.txt" "velmora: input script refused: .*/malformed-script.txt:3: unknown key 'ENTR'"
refused "--frames=99999999999999999999" "velmora: option '--frames=99999999999999999999': $frames"
refused "--frames=2147483648" "velmora: option '--frames=2147483648': $frames"
refused "--display-mode=0x0x0" "velmora: option '--display-mode=0x0x0': $mode"
refused "--display-mode=-1920x1080x60" "velmora: option '--display-mode=-1920x1080x60': $mode"
refused "--display-mode=99999999999x1080x60" "velmora: option '--display-mode=99999999999x1080x60': $mode"
refused "--display-mode=1234x567x60" \
  "velmora: option '--display-mode=1234x567x60': the launcher does not list this mode \\(it lists .*1920 x 1080 \\(60 Hz\\)\\)"
# Options the program does not know: the run would otherwise go on without the bound the user meant.
options="the options are --frames=N, --display-mode=WIDTHxHEIGHTxRATE, --input-script=FILE, --transcript=FILE, --settings=FILE, --autotest and --log"
refused "--bogus" "velmora: option '--bogus': no such option; $options"
refused "--frame=100" "velmora: option '--frame=100': no such option; $options"
refused "--frames" "velmora: option '--frames': no such option; $options" 100
# Files without end are refused at the bound instead of read until memory runs out.
refused "--settings=/dev/zero" "velmora: option '--settings=/dev/zero': the file cannot be read \\(larger than 16 MiB\\)"
refused "--input-script=/dev/zero" "velmora: option '--input-script=/dev/zero': the file cannot be read \\(larger than 16 MiB\\)"
# A settings file of raw bytes (an escape sequence that would clear the terminal, bytes that are no
# UTF-8): the parser's message quotes them escaped, and nothing unprintable reaches standard error.
printf '\033[2J\332\377<' >"$scratch/raw.xml"
refused "--settings=$scratch/raw.xml" "velmora: option '--settings=.*/raw.xml': the file is not well-formed XML"
grep -qF "where: '\x1b[2J\xda\xff<')" "$scratch/errors.txt" || fail "raw bytes of a settings file are not shown escaped: $(cat -v "$scratch/errors.txt")"
if LC_ALL=C grep -q '[^[:print:][:space:]]' "$scratch/errors.txt"; then
  fail "raw bytes of a settings file reach standard error: $(cat -v "$scratch/errors.txt")"
fi

# Started outside the folder that holds the data folder (the project's root, say): one line, alone, says
# where to start it.
mkdir -p "$scratch/elsewhere"
status=0
(cd "$scratch/elsewhere" && timeout 60 "$program" --autotest --frames=5) >"$scratch/output.txt" 2>"$scratch/errors.txt" || status=$?
[ "$status" -eq 2 ] || fail "started outside the data: exit status $status, not 2"
[ "$(wc -l <"$scratch/errors.txt")" -eq 1 ] && [ ! -s "$scratch/output.txt" ] ||
  fail "started outside the data: not one line alone: $(cat "$scratch/output.txt" "$scratch/errors.txt")"
grep -qE "^velmora: the current folder .*/elsewhere holds no data folder \"DvdPc\": start the game in the folder that holds it" \
  "$scratch/errors.txt" || fail "started outside the data: the line does not say where to start it: $(cat "$scratch/errors.txt")"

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
dump="$(find "$XDG_DATA_HOME/Velmora" -name 'Velmora_*.dmp')"
[ -n "$dump" ] || fail "the crash before start-up left no dump under the program's title: $(ls "$XDG_DATA_HOME/Velmora")"

# A crash in a scripted run, whose clock replays a day long past: the dump is named by the program's clock.
# The program is aborted once its transcript (a pipe) has its first event, when the replay clock runs;
# the reader drains the pipe until the program has gone.
rm -f "$XDG_DATA_HOME"/Velmora/*.dmp
printf 'start 2001-02-03 04:05:06\nat 100000 quit\n' >"$scratch/past.txt"
mkfifo "$scratch/transcript"
(cd "$data" && exec "$program" --autotest --input-script="$scratch/past.txt" --transcript="$scratch/transcript") \
  >"$scratch/output.txt" 2>&1 &
pid=$!
if ! timeout 60 bash -c 'exec 3<"$1"; read -r _ <&3; kill -ABRT "$2"; cat <&3 >/dev/null' _ "$scratch/transcript" "$pid"; then
  fail "the scripted run never wrote its transcript"
  kill -KILL "$pid"
fi
{ wait "$pid"; } 2>/dev/null || true
dump="$(find "$XDG_DATA_HOME/Velmora" -name 'Velmora_*.dmp')"
case "$(basename "$dump")" in
  Velmora_20010203_0405_*) ;;
  *) fail "the scripted run's crash left no dump named by its replayed time: '$dump'" ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "command-line-refusals: every refusal named its option"
