#!/usr/bin/env bash
# The damaged-data check: for every kind of file the game reads, a copy of the sample data with one such
# file damaged (cut short, a byte flipped, a value spoilt, or the file missing), the game run on it with
# logging off, and the line standard error must show for it. The table below holds one row per damage:
#   run | file (below the data folder, or "user/..." below the user folder) | damage | expected line
# The expected line is an extended regular expression for a line "velmora: ..." of standard error;
# "stdout:" before it matches a line of the output instead, "fatal:" the fatal error's line. The rows of one run damage one copy together: their
# files are read at different moments, so that none hides another. Each run must end as the game should:
# with its summary and status 0, at the fatal exit 226 when the text sheet holds no text or the names
# table lacks a cell the menu reads, with status 2
# when the input script is refused, or with its summary and status 3 when the script stopped being played
# (its line says where the run stands: the screen the missing movie left the game on).
# In every run each line of standard error is written once (a file read again and again is named once)
# and names its files as they lie on disk: no folder shortcut ("[PP]/") and no "\" separator (an escaped
# byte "\xNN" aside).
#   scripts/check-damage.sh PROGRAM DIRECT_PROGRAM DATA_FOLDER
# PROGRAM is the game (exe/pc/velmora); DIRECT_PROGRAM the game with the direct start
# (tools/directstart/velmora_direct), which runs the rows that start a minigame directly; DATA_FOLDER holds
# the sample data folder "DvdPc" and "scripts".
set -euo pipefail
# The damages write bytes that are no text of any locale; standard error shows them escaped ("\xNN").
export LC_ALL=C
[ $# -eq 3 ] || { echo "usage: scripts/check-damage.sh PROGRAM DIRECT_PROGRAM DATA_FOLDER" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
direct="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
sample="$(cd "$3" && pwd)"
# The copies are many megabytes each: memory is faster where the machine has it.
scratch="$(mktemp -d -p "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")"
trap 'rm -rf "$scratch"' EXIT

# What each run plays, and the status it must end with.
declare -A arguments=(
  [show]="--input-script=scripts/run.txt --frames=400"
  [names]="--input-script=scripts/run.txt --frames=400"
  [slingshot]="--settings=$root/tests/exe/pc/SlingshotPractice.xml --input-script=$root/tests/exe/pc/slingshot-practice.txt --frames=1500"
  [quiz]="--settings=$scratch/quiz.xml --input-script=$scratch/quiz.txt --frames=400"
  [startup]="--frames=5"
  [texts]="--frames=30"
  [script]="--input-script=scripts/run.txt --frames=30"
  [score]="--input-script=scripts/run.txt --frames=20000"
  [pregame]="--input-script=scripts/run.txt --frames=6000"
)
# A movie the script clicks that cannot be loaded stops the script: the run ends with status 3 once the
# game has been still for a minute of the replay clock (after game 1's score screen, at the first game's
# tutorial screen).
declare -A statuses=([show]=0 [names]=226 [slingshot]=0 [quiz]=0 [startup]=0 [texts]=226 [script]=2 [score]=3 [pregame]=3)
# The runs that start a minigame directly, which only the direct start's program can.
declare -A programs=([slingshot]="$direct" [quiz]="$direct")
cat >"$scratch/quiz.xml" <<'EOF'
<Config><Common><GameState name="MiniGameState" MiniGameMode="practice" MiniGameName="StimmtsMiniGame"
  Character1="HipGuy" Character2="Tamo" SecondPlayerIsAI="true"/></Common></Config>
EOF
# A script of no entries: the run goes on the replay clock with its loading inline, so the quiz has read
# its questions by the same frame however busy the machine is.
cat >"$scratch/quiz.txt" <<'EOF'
# the replay clock only
EOF

table=$(cat <<'EOF'
show|DvdPc/Common/Text/german.csv|cut 100|Text sheet 'DvdPc/Common/Text/german.csv' is damaged: it ends inside a quoted text
show|DvdPc/Common/MetaData/VoiceApparatus.xml|replace id="Name Propability" ~> id="Name Probability"|<DvdPc/Common/MetaData/VoiceApparatus.xml> line [0-9]+: the entry <F id="Name Probability"> of section 'Object' is read by nothing
show|DvdPc/Common/Utils/MainMenuInfo.xml|replace </Section> ~> </Section|CastTree::Load: <DvdPc/Common/Utils/MainMenuInfo.xml> is damaged
show|DvdPc/Common/Utils/MainMenuInfo.xml|-|Xml parsing error: what: 'expected >'
show|DvdPc/Common/MiniGames/AirhockeyMiniGame/Info.xml|replace <Type>Action< ~> <Type>\xbection<|the Type '\\xbection' of 'AirhockeyMiniGame' is neither "Action" nor "Quiz"
show|DvdPc/Common/MiniGames/KofferPackenMiniGame/Info.xml|remove|'DvdPc/Common/MiniGames/KofferPackenMiniGame/Info.xml' cannot be opened; the minigame is skipped
show|-|-|stdout:Minigames: 24 descriptions loaded
names|DvdPc/Common/MiniGames/Common/General.csv|replace NAME;;;GEN_NAME_2;Bernd;;m; ~> NAME;;;GEN_NAME_2|fatal:The names table "\[PP\]/Common/MiniGames/Common/General.csv" is damaged: line [0-9]+ has no column [0-9]+
names|DvdPc/Common/MiniGames/Common/General.csv|cut half|CsvTable: 'DvdPc/Common/MiniGames/Common/General.csv' is damaged: its last row \(line [0-9]+\) has [0-9]+ of the 8 cells
show|DvdPc/Pc/Cameras/CameraSkeleton.gr2|cut half|<DvdPc/Pc/Cameras/CameraSkeleton.gr2> is damaged: the file cannot be read; the file is rejected
show|DvdPc/Pc/Cameras/Intro_Cam_char_sel_01.gr2|flip 36|<DvdPc/Pc/Cameras/Intro_Cam_char_sel_01.gr2> is damaged: its length is not the length its header gives
show|DvdPc/Pc/Characters/Animation/Moderator/General/ModeratorGeneral.gsf|flip 40|<DvdPc/Pc/Characters/Animation/Moderator/General/ModeratorGeneral.gsf> is damaged: its checksum does not match
show|DvdPc/Pc/Shaders/vertex/ScreenSpace.q7|flip 20|Pre-compiled shader DvdPc/Pc/Shaders/vertex/ScreenSpace.q7 is damaged: its profile is not the one asked for
show|DvdPc/Common/Gui/Misc/Cursor.swf|zero 100|FlashCursor: could not load DvdPc/Common/Gui/Misc/Cursor.swf;
show|DvdPc/Common/Audio/Sfx/Gui/sfx_arrows.wav|cut 2006|Sound 'DvdPc/Common/Audio/Sfx/Gui/sfx_arrows.wav' cannot be played: .*damaged WAVE file: a chunk claims more than the file holds
show|DvdPc/Common/Audio/Music/music_menu.wav|cut 30|Failed to open stream 'DvdPc/Common/Audio/Music/music_menu.wav': .* is a damaged WAVE file: a chunk claims more than the file holds
show|DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga|cut half|Texture 'DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga' could not be loaded
show|DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga|-|TgaReader::Read: the file is too short for a 256x128 image
show|DvdPc/Common/Gui/LoadingScreen/LoadingRing.png|flip 20|Texture 'DvdPc/Common/Gui/LoadingScreen/LoadingRing.png' could not be loaded
show|DvdPc/Common/Gui/LoadingScreen/LoadingRing.png|-|PngReader::Read: .*CRC error
show|user/Velmora/ZMK3.SAV|flip 100|Save game 'ZMK3.SAV' .*(damaged|failed its check)
slingshot|DvdPc/Common/MiniGames/IngameTutorials.csv|cut half|CsvTable: 'DvdPc/Common/MiniGames/IngameTutorials.csv' is damaged: its last row \(line [0-9]+\) has [0-9]+ of the 6 cells
slingshot|DvdPc/Common/MiniGames/FlitschenMiniGame/FlitschenMiniGame.xml|replace id="Skip Intro" ~> id="Skip Intrn"|<DvdPc/Common/MiniGames/FlitschenMiniGame/FlitschenMiniGame.xml> line [0-9]+: the entry <[A-Za-z]+ id="Skip Intrn"> of section '[^']*' is read by nothing
slingshot|DvdPc/Common/MiniGames/FlitschenMiniGame/VoiceOvers/Flitschen.csv|remove|Could not read the voice-over table 'DvdPc/Common/MiniGames/FlitschenMiniGame/VoiceOvers/Flitschen.csv'
slingshot|DvdPc/Common/MiniGames/FlitschenMiniGame/GameObjects.xml|remove|CastTree::Load: Could not load cast from <DvdPc/Common/MiniGames/FlitschenMiniGame/GameObjects.xml>
slingshot|DvdPc/Common/Audio/Sfx/Minigames/FlitschenMiniGame/stretch_rubber.wav|flip 0|Sound 'DvdPc/Common/Audio/Sfx/Minigames/FlitschenMiniGame/stretch_rubber.wav' cannot be played: .* is a damaged WAVE file: it has no RIFF/WAVE signature
slingshot|DvdPc/Common/Audio/Sfx/Gui/sfx_ready.wav|cut 30|Sound 'DvdPc/Common/Audio/Sfx/Gui/sfx_ready.wav' cannot be played: .* is a damaged WAVE file: a chunk claims more than the file holds
quiz|DvdPc/Common/MiniGames/StimmtsMiniGame/Questions.csv|cut half|CsvTable: 'DvdPc/Common/MiniGames/StimmtsMiniGame/Questions.csv' is damaged: its last row \(line [0-9]+\) has [0-9]+ of the 6 cells
startup|DvdPc/Common/MetaData/VoiceApparatus.xml|cut 300|<DvdPc/Common/MetaData/VoiceApparatus.xml> is damaged
startup|DvdPc/Common/Audio/Music/music_menu.wav|remove|Unable to load music file 'DvdPc/Common/Audio/Music/music_menu.wav'
texts|DvdPc/Common/Text/german.csv|zero 100|Text sheet 'DvdPc/Common/Text/german.csv' is damaged: a NUL byte at offset 0
texts|-|-|fatal:The game's text sheet "\[PP\]/Common/Text/german.csv" holds no text: it is damaged
script|scripts/run.txt|replace key RETURN press ~> key RETURM press|input script refused: .*run.txt:[0-9]+: unknown key 'RETURM'
score|DvdPc/Pc/Characters/ArmsFemale/ArmsFemale.gr2|flip 64|<DvdPc/Pc/Characters/ArmsFemale/ArmsFemale.gr2> is damaged: its header places its root where no record of its sections starts; the file is rejected
score|DvdPc/Common/Gui/menu/Score.swf|zero 0|Error creating Swf flash \(10\): 0 bytes are shorter than a movie header
score|-|-|input script stalled: scripts/run.txt:[0-9]+: the entry waits for the event "show game 6" \(to take key ESCAPE press\), which never came; nothing happened in the run's last [0-9]+ frames \(the last action taken: script line [0-9]+: callback Score.swf TriggerNextGame: no such movie\); the run stands at the score screen after the minigame [A-Za-z]+ since frame [0-9]+$
pregame|DvdPc/Common/Gui/menu/Pregame.swf|zero 0|Error creating Swf flash \(10\): 0 bytes are shorter than a movie header
pregame|-|-|input script stalled: scripts/run.txt:[0-9]+: the entry waits for the event .*\(the last action taken: script line [0-9]+: callback Pregame.swf triggerStart: no such movie\); the run stands at the tutorial screen of the minigame [A-Za-z]+ since frame [0-9]+$
EOF
)

# Damages the file in place: "cut N" keeps its first N bytes, "cut half" the first half, "flip N" inverts
# the byte at offset N, "zero N" makes it N zero bytes, "replace A ~> B" puts text B for the first A
# (with \xNN escapes), "remove" deletes it.
damage() {
  local file="$1" what="$2"
  # The copy links to the sample data's files: a file to change becomes one of its own first.
  if [ -f "$file" ]; then
    cp "$file" "$file.own"
    mv "$file.own" "$file"
  fi
  case "$what" in
    "cut half") truncate -s "$(( $(stat -c %s "$file") / 2 ))" "$file" ;;
    cut\ *) truncate -s "${what#cut }" "$file" ;;
    flip\ *)
      local offset="${what#flip }" byte
      byte="$(od -An -tu1 -j "$offset" -N1 "$file")"
      printf "$(printf '\\%03o' $(( byte ^ 0xFF )))" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none ;;
    zero\ *) head -c "${what#zero }" /dev/zero >"$file" ;;
    replace\ *)
      local pair="${what#replace }"
      FROM="${pair%% ~> *}" TO="$(printf '%b' "${pair#* ~> }")" perl -0pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/' "$file" ;;
    remove) rm "$file" ;;
    *) echo "check-damage: unknown damage '$what'" >&2; exit 2 ;;
  esac
}

# One run: its copy of the data (links to the sample data's files, and a user folder with a save of the
# undamaged data), its damages, the game, then every expected line.
run() {
  local name="$1" folder="$scratch/$1"
  cp -as "$sample" "$folder"
  mkdir -p "$folder/user"
  if grep -q "^$name|user/" <<<"$table"; then
    (cd "$sample" && XDG_DATA_HOME="$folder/user" timeout 60 "$program" --autotest --frames=1 >/dev/null 2>&1)
  fi
  while IFS='|' read -r run file what expected; do
    [ "$run" = "$name" ] && [ "$what" != "-" ] && damage "$folder/$file" "$what"
  done <<<"$table"
  local status=0 runner="${programs[$name]:-$program}"
  # shellcheck disable=SC2086 # the run's arguments are words
  (cd "$folder" && XDG_DATA_HOME="$folder/user" timeout 300 "$runner" --autotest ${arguments[$name]} \
     >"$folder/output.txt" 2>"$folder/errors.txt") || status=$?
  local failed=0
  if [ "$status" -ne "${statuses[$name]}" ]; then
    echo "check-damage: run $name ended with status $status, not ${statuses[$name]}" >&2
    failed=1
  fi
  if [ "${statuses[$name]}" -ne 2 ] && [ "${statuses[$name]}" -ne 226 ] && ! grep -qE '^Velmora: [0-9]+ frames' "$folder/output.txt"; then
    echo "check-damage: run $name printed no summary" >&2
    failed=1
  fi
  while IFS='|' read -r run file what expected; do
    [ "$run" = "$name" ] || continue
    local where="$folder/errors.txt" pattern
    case "$expected" in
      stdout:*) where="$folder/output.txt"; pattern="^${expected#stdout:}" ;;
      fatal:*) pattern="^Fatal Error: ${expected#fatal:}" ;;
      *) pattern="^velmora: .*$expected" ;;
    esac
    if ! grep -qE -- "$pattern" "$where"; then
      echo "check-damage: run $name, $file: no line /$expected/" >&2
      failed=1
    fi
  done <<<"$table"
  local lines repeated
  lines="$(grep '^velmora: ' "$folder/errors.txt" || true)"
  repeated="$(sort <<<"$lines" | uniq -d)"
  if [ -n "$repeated" ]; then
    echo "check-damage: run $name writes lines more than once:" >&2
    echo "$repeated" >&2
    failed=1
  fi
  if grep -qE '\\|\[[A-Z_]+\][/\\]' <<<"$(sed -E 's/\\x[0-9a-f]{2}//g' <<<"$lines")"; then
    echo "check-damage: run $name names files otherwise than on disk" >&2
    failed=1
  fi
  if [ "$failed" -ne 0 ]; then
    cat "$folder/errors.txt" >&2
    exit 1
  fi
}

# The runs side by side, each on its own copy.
pids=()
for name in show names slingshot quiz startup texts script score pregame; do
  run "$name" & pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || exit 1
echo "check-damage: $(grep -c . <<<"$table") damages named on standard error"
