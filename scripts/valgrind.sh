#!/usr/bin/env bash
# Runs the game, and optionally test programs, under valgrind's memory checker; fails on any error it
# reports (invalid reads and writes, uses of uninitialised values, bad frees, leaks).
#   scripts/valgrind.sh                          builds build/valgrind and runs the game for 20 frames
#   scripts/valgrind.sh --frames=N               ... for N frames
#   scripts/valgrind.sh --tests app_tests [ARGS] also runs that test program (ARGS go to it, e.g.
#                                                --gtest_filter='Launcher*'); may be given again
#   scripts/valgrind.sh --build DIR              uses that configured build folder as it is (the
#                                                tests' build, say) instead of build/valgrind
# build/valgrind is built with -DVELMORA_SYSTEM_ALLOCATOR=ON, so that every buffer of the engine's heaps
# is a block of its own for valgrind. In any build valgrind is told to leave the program's own
# operator new and delete alone (): replacing them with its
# own while the engine's heaps call theirs directly would report thousands of false errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir=""
frames=20
tests=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames=*) frames="${1#--frames=}"; shift ;;
    --build) build_dir="$2"; shift 2 ;;
    --tests)
      tests+=("$2"); shift 2
      while [ $# -gt 0 ] && [ "${1#--gtest}" != "$1" ]; do tests[-1]+=$'\n'"$1"; shift; done ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

if [ -z "$build_dir" ]; then
  build_dir="$root/build/valgrind"
  "$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SYSTEM_ALLOCATOR=ON
  targets=(velmora)
  for entry in "${tests[@]}"; do targets+=("${entry%%$'\n'*}"); done
  cmake --build "$build_dir" --target "${targets[@]}"
fi
build_dir="$(cd "$build_dir" && pwd)"

check=(valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect
       --soname-synonyms=somalloc=nouserintercepts)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

echo "valgrind: the game for $frames frames"
# As scripts/run-game.sh starts it, but with valgrind in front of the game itself.
(cd "$build_dir/sampledata" &&
  XDG_DATA_HOME="$scratch/user" "${check[@]}" "$build_dir/exe/pc/velmora" --autotest --frames="$frames" >/dev/null)
for entry in "${tests[@]}"; do
  mapfile -t words <<<"$entry"
  program="$(find "$build_dir/tests" -name "${words[0]}" -type f -perm -u+x | head -n 1)"
  [ -n "$program" ] || { echo "valgrind: no test program ${words[0]} in $build_dir" >&2; exit 2; }
  echo "valgrind: ${words[*]}"
  "${check[@]}" "$program" "${words[@]:1}" >/dev/null
done
echo "valgrind: no errors"
