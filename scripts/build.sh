#!/usr/bin/env bash
# Configures and builds the project into build/ (targets may be named: scripts/build.sh ostrel).
# OSTREL_SANITIZE=address or thread builds with those sanitizers into build-address/ or build-thread/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${OSTREL_SANITIZE:-}
build=${OSTREL_BUILD_DIR:-$root/build${sanitize:+-$sanitize}}
# Let ccache share results between clones in different folders and with precompiled headers.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Room for the ordinary, sanitizer and fuzz builds side by side, so that none evicts the others.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${OSTREL_BUILD_TYPE:-RelWithDebInfo} \
    -DOSTREL_SANITIZE="$sanitize" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}"
