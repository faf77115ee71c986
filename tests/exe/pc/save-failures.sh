#!/usr/bin/env bash
# The program's run when its save file cannot be written or read: the run goes on, standard error names
# the file and the reason, the summary says how saving went, and a save file that is there but cannot
# be read is neither taken for a first run nor written over. Runs the program's own script for a while
# in a scratch user folder: first as it is, to make the save file, then with the folder read-only, with
# the save file and its backup unreadable, with a folder in the save file's place, and with what a killed
# save leaves beside the files. A folder's or a file's modes do not hold for root: run as root, the
# program runs as the user "nobody" where they count.
#   tests/exe/pc/save-failures.sh PROGRAM DATA_FOLDER
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
data="$(cd "$2" && pwd)"
scratch="$(mktemp -d)"
trap 'chmod -R u+rwX "$scratch"; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
failures=0
restricted=()
if [ "$(id -u)" -eq 0 ]; then
  restricted=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

fail() {
  echo "save-failures: $1" >&2
  failures=$((failures + 1))
}

# NAME [PREFIX...]: one run with the user folder scratch/NAME; output in scratch/NAME.out and .err.
run() {
  local name="$1"
  shift
  local status=0
  (cd "$data" && XDG_DATA_HOME="$scratch/$name" timeout 300 "$@" "$program" --autotest \
     --input-script=scripts/run.txt --frames=1200) >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$scratch/$name.err")"
}

expect_summary() {
  grep -qxE "Save game: $2" "$scratch/$1.out" || fail "$1: the summary says $(grep '^Save game' "$scratch/$1.out")"
}

expect_error() {
  grep -qxE "velmora: $2" "$scratch/$1.err" || fail "$1: standard error does not say '$2': $(cat "$scratch/$1.err")"
}

# The save file and its backup the later runs start from.
run first
expect_summary first "no ZMK3.SAV yet; the defaults apply"
files="$scratch/first/Velmora"
[ -f "$files/ZMK3.SAV" ] && [ -f "$files/ZMK3.SAV.bak" ] || fail "the first run left no save file and backup"
copy() {
  mkdir -p "$scratch/$1/Velmora"
  cp "$files/ZMK3.SAV" "$files/ZMK3.SAV.bak" "$scratch/$1/Velmora/"
  chmod -R go+rX "$scratch/$1"
}

# A read-only user folder: every save fails, and says so.
copy readonly
chmod a-w "$scratch/readonly/Velmora"
run readonly "${restricted[@]}"
expect_summary readonly "loaded from ZMK3.SAV; saving failed ([0-9]+) of \\1 times"
expect_error readonly "Save game '.*/Velmora/ZMK3.SAV' was not saved: its temporary file '.*/Velmora/ZMK3.SAV.tmp' cannot be created \\(access denied\\); the old file stays"
cmp -s "$files/ZMK3.SAV" "$scratch/readonly/Velmora/ZMK3.SAV" || fail "readonly: the save file changed"
# Every failed save is counted in the summary, but standard error names the failure once: its lines stay
# for the problems after it.
[ "$(grep -c "was not saved" "$scratch/readonly.err")" -eq 1 ] || fail "readonly: the failure is named more than once"

# Neither the save file nor its backup can be read: they stay as they are, and nothing is saved.
copy unreadable
chmod 000 "$scratch/unreadable/Velmora/ZMK3.SAV" "$scratch/unreadable/Velmora/ZMK3.SAV.bak"
[ ${#restricted[@]} -eq 0 ] || chown -R 65534 "$scratch/unreadable/Velmora"
run unreadable "${restricted[@]}"
expect_summary unreadable "ZMK3.SAV cannot be read \\(access denied\\), and its backup ZMK3.SAV.bak cannot be read \\(access denied\\); the defaults apply; nothing is saved over the file that cannot be read \\([0-9]+ saves skipped\\)"
expect_error unreadable "Save game 'ZMK3.SAV' cannot be read \\(access denied\\) and its backup 'ZMK3.SAV.bak' cannot be read \\(access denied\\); the defaults apply; nothing is saved in this run, so that the files in '.*/Velmora/' stay as they are"
for file in ZMK3.SAV ZMK3.SAV.bak; do
  [ "$(stat -c %a "$scratch/unreadable/Velmora/$file")" = 0 ] || fail "unreadable: $file was written over"
done
chmod 600 "$scratch/unreadable/Velmora/ZMK3.SAV" "$scratch/unreadable/Velmora/ZMK3.SAV.bak"
cmp -s "$files/ZMK3.SAV" "$scratch/unreadable/Velmora/ZMK3.SAV" || fail "unreadable: the save file changed"
cmp -s "$files/ZMK3.SAV.bak" "$scratch/unreadable/Velmora/ZMK3.SAV.bak" || fail "unreadable: the backup changed"
[ -z "$(find "$scratch/unreadable/Velmora" -name 'ZMK3.SAV.corrupt*')" ] || fail "unreadable: a file was kept aside"

# A folder in the save file's place, for any user.
mkdir -p "$scratch/folder/Velmora/ZMK3.SAV/inside"
run folder
expect_summary folder "ZMK3.SAV cannot be read \\(a folder is in its place\\); the defaults apply; nothing is saved over the file that cannot be read \\([0-9]+ saves skipped\\)"
expect_error folder "Save game 'ZMK3.SAV' cannot be read \\(a folder is in its place\\) and there is no valid backup; the defaults apply; nothing is saved in this run, so that the files in '.*/Velmora/' stay as they are"
grep -qxE "Replay: [0-9]+ frames, ZMK3.SAV cannot be read \\(a folder is in its place\\)" "$scratch/folder.out" ||
  fail "folder: the summary's replay line says $(grep '^Replay' "$scratch/folder.out")"
[ -d "$scratch/folder/Velmora/ZMK3.SAV/inside" ] || fail "folder: the folder in the save file's place is gone"

# What a save killed midway left beside the files: the next start removes it, and loads the save file.
# A file of the player's beside the display-mode file ("ZMK3.ini." and six characters) stays.
copy leftovers
for leftover in ZMK3.SAV.tmp ZMK3.SAV.bak.link ZMK3.SAV.bak.a1B2c3 ZMK3.ini.tmp ZMK3.ini.x3Fq9Z; do
  echo left >"$scratch/leftovers/Velmora/$leftover"
done
run leftovers
expect_summary leftovers "loaded from ZMK3.SAV"
left="$(cd "$scratch/leftovers/Velmora" && ls -A | grep -vxE 'ZMK3.SAV|ZMK3.SAV.bak|ZMK3.ini|ZMK3.ini.x3Fq9Z' || true)"
[ -z "$left" ] || fail "leftovers: the start left $left"
[ -f "$scratch/leftovers/Velmora/ZMK3.ini.x3Fq9Z" ] || fail "leftovers: the start removed the player's ZMK3.ini.x3Fq9Z"

[ "$failures" -eq 0 ] || exit 1
echo "save-failures: every failed save and unreadable save file was named"
