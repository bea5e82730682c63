#!/usr/bin/env bash
# Builds the whole tree the two ways CI does not, to catch what the usual build hides:
#   without unity batches and precompiled headers (build-plain/): every source includes what it uses;
#   with each area in one unity batch (build-onebatch/, with --one-batch): no two sources of an area
#   share a private name, so adding sources cannot break the batches of 8.
# Run it after adding or moving includes or sources. Builds only; the tests are the same as usual.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Room for the ordinary, sanitizer and fuzz builds side by side, so that none evicts the others.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}

check() {
  local build=$1
  shift
  if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$build"
}

case ${1:-} in
  "") check "$root/build-plain" -DOSTREL_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON ;;
  --one-batch) check "$root/build-onebatch" -DOSTREL_UNITY_BATCH=100000 ;;
  *) echo "usage: scripts/check-build.sh [--one-batch]" >&2; exit 2 ;;
esac
echo "check-build: passed"
