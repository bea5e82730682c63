#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; arguments go to ctest.
# OSTREL_SANITIZE=address runs every test under AddressSanitizer and UndefinedBehaviorSanitizer,
# OSTREL_SANITIZE=thread the tests of the threading areas under ThreadSanitizer (each in its own build folder).
# Tests that need a window get a virtual X server when no display is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${OSTREL_SANITIZE:-}
build=${OSTREL_BUILD_DIR:-$root/build${sanitize:+-$sanitize}}
export OSTREL_BUILD_DIR=$build
"$root/scripts/setup.sh"
if [[ $sanitize == thread ]]; then
  # Only the threading areas have tests there; build nothing else.
  "$root/scripts/build.sh" ostrel test_platform test_mvvm test_app
else
  "$root/scripts/build.sh"
fi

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
