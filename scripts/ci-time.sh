#!/usr/bin/env bash
# Measures the CI command (.ci/run) against its budget: a fresh clone of a commit, built and tested on
# two cores (taskset), first with an empty compiler cache of its own (cold), then in a second fresh
# clone in another folder with the cache the first run filled (warm). Prints wall, user and system
# time of each run, the compiler cache's hit rate of the warm run and how loaded the machine was.
#   scripts/ci-time.sh [commit]              default: HEAD (commit first; the work tree is not measured)
#   VELMORA_CI_CORES=0,1 scripts/ci-time.sh  the cores to run on (default 0,1)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")"
cores="${VELMORA_CI_CORES:-0,1}"
load_sample_seconds=10

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-ci-time.XXXXXX")"
sampler=""
cleanup() {
  [ -z "$sampler" ] || kill "$sampler" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export CCACHE_DIR="$work/ccache"

# Prints the mean and the highest one-minute load average sampled while a run went on.
load_summary() {
  awk '{ sum += $1; if ($1 > max) max = $1 } END { if (NR) printf "load %.1f mean, %.1f max", sum / NR, max }' "$1"
}

# measure LABEL: clones the commit into a folder of its own and runs .ci/run there.
measure() {
  local label="$1" clone="$work/$1" log="$work/$1.log" times="$work/$1.time" loads="$work/$1.load"
  git clone --quiet --no-checkout "$root" "$clone"
  git -C "$clone" checkout --quiet --detach "$commit"
  ( while true; do cut -d' ' -f1 /proc/loadavg; sleep "$load_sample_seconds"; done ) >"$loads" &
  sampler=$!
  local status=0
  { TIMEFORMAT="%R %U %S"; time taskset -c "$cores" "$clone/.ci/run" >"$log" 2>&1 || status=$?; } 2>"$times"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    mkdir -p "$root/build"
    cp "$log" "$root/build/ci-time-$label.log"
    echo "ci-time: the $label run failed; its log is in build/ci-time-$label.log" >&2
    exit 1
  fi
  kill "$sampler"
  sampler=""
  read -r wall user sys <"$times"
  awk -v label="$label" -v wall="$wall" -v user="$user" -v sys="$sys" -v cores="$cores" -v load="$(load_summary "$loads")" \
    'BEGIN { printf "%-5s %2dm%02ds wall, %2dm%02ds user + %2dm%02ds sys = %.1f CPU-min on cores %s (%s; this machine has %d cores)\n",
             label, wall / 60, wall % 60, user / 60, user % 60, sys / 60, sys % 60, (user + sys) / 60, cores, load, ENVIRON["CPUS"] }'
  rm -rf "$clone"
}

export CPUS="$(getconf _NPROCESSORS_ONLN)"
echo "Measuring .ci/run at $(git -C "$root" log --oneline -1 "$commit")"
measure cold
ccache --zero-stats >/dev/null
measure warm
ccache --print-stats | awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
  $1 == "cache_miss" { misses = $2 } END { printf "warm  compiler cache: %d hits, %d misses\n", hits, misses }'
