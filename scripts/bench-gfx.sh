#!/usr/bin/env bash
# The drawing library beside the native build of the reference library, in one run: builds bench_gfx,
# installs the reference's npm package in tests/tools when missing, then runs both alternating for several
# rounds and prints each family's times and ratio (native / ours). Arguments go to tests/tools/bench-native.mjs
# (--rounds 5, --only <regex>). Needs Node.js and npm; the machine's load is printed with the table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTREL_BUILD_DIR:-$root/build}
for tool in node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench-gfx: $tool is not installed; the side-by-side run needs Node.js and npm" >&2
    exit 1
  fi
done
OSTREL_BUILD_DIR=$build "$root/scripts/build.sh" bench_gfx >/dev/null
tools=$root/tests/tools
if [[ ! -d $tools/node_modules/@napi-rs/canvas ]]; then
  (cd "$tools" && npm ci --no-audit --no-fund >/dev/null)
fi
exec node "$tools/bench-native.mjs" --bench "$build/bench/gfx/bench_gfx" "$@"
