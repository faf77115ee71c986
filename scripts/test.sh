#!/usr/bin/env bash
# Builds and runs every test.
#   scripts/test.sh                    plain build (warnings are errors)
#   scripts/test.sh --sanitize address address + undefined-behaviour sanitizers
#   scripts/test.sh --sanitize thread  thread sanitizer
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

sanitize=""
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize="$2"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

build_dir="$root/build/test${sanitize:+-$sanitize}"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE="$sanitize"
# The includes between the project's folders keep to the layers (checked before anything is built).
"$root/scripts/check-layers.sh" "$build_dir"
cmake --build "$build_dir"
# No two libraries linked into the game define the same class or function.
"$root/scripts/check-one-definition.sh" "$build_dir"
rm -rf "$build_dir/test-results"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
"$root/scripts/slowest-tests.sh" "$build_dir"
# Then the game itself from the same build (the address sanitizer's for a few frames, the plain one also
# under valgrind), so that CI compiles the engine once for the tests and the game.
# The plain run also checks the order of the device's, the render queues' and the material registry's
# locks under the thread sanitizer, on the few libraries that hold them (the whole sanitizer runs take
# too long for CI).
case "$sanitize" in
  "") "$root/scripts/check-run.sh" "$build_dir" 120
      "$root/scripts/valgrind.sh" --build "$build_dir" --frames=5
      "$root/scripts/lock-order.sh" ;;
  address) "$root/scripts/check-run.sh" "$build_dir" 5 ;;
esac
