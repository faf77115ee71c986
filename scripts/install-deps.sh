#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, and nothing else. Safe to run again: when
# every package is present it changes nothing and needs no network.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  zlib1g-dev libpng-dev librapidxml-dev libdw-dev
  libgtest-dev libgmock-dev libbenchmark-dev liblzma-dev
  clang libclang-rt-14-dev
  ccache lld mold valgrind
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
