#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Tests that need a window get a virtual X server when no display is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTREL_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

xvfb_pid=
ready=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  [[ -n $ready ]] && rm -f "$ready"
  return 0
}
trap cleanup EXIT
if [[ -z ${DISPLAY:-} ]]; then
  # Xvfb picks a free display and writes its number once it accepts connections.
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $ready ]] && break; sleep 0.1; done
  if [[ -s $ready ]]; then
    export DISPLAY=":$(tr -d '[:space:]' < "$ready")"
  else
    echo "test: the virtual X server did not start; window tests will be skipped" >&2
  fi
fi

cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
