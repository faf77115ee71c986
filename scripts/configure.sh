#!/usr/bin/env bash
# Configures a build folder. Usage: scripts/configure.sh BUILD_DIR [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$1"
shift
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DVELMORA_WERROR=ON "$@" >/dev/null
