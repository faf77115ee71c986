#!/usr/bin/env bash
# The thread sanitizer's check of the order of the render device's, the render queues' and the material
# registry's locks (render/device/DeviceLock.h): builds in build/test-thread, the folder of
# `scripts/test.sh --sanitize thread`, only the libraries up to the scene's and the program
# scene_lock_order_tests, and runs it. The sanitizer fails the program on a lock-order inversion. The
# plain test command runs this check, which costs a small part of the whole sanitizer build.
#   scripts/lock-order.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$root/build/test-thread"
"$root/scripts/configure.sh" "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=thread
cmake --build "$build_dir" --target scene_lock_order_tests
"$build_dir/tests/scene/scene_lock_order_tests"
