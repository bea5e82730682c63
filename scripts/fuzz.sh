#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, libFuzzer and the address, undefined-behaviour and
# float-cast-overflow sanitizers in a build folder of their own, then runs each target on its seeds for a
# fixed time. Fails when any target finds a crash, a leak, a time-out or memory beyond the limit.
#
#   scripts/fuzz.sh [options] [target...]      (no target: every one)
#     -t SECONDS   time per target (default 20, or OSTREL_FUZZ_SECONDS)
#     -j N         targets run at once (default 1)
#     --seeds      rewrite the generated seeds of fuzz/corpus with the program's own writers, then stop
#     --list       print the target names, then stop
#
# Inputs that once found a fault are kept as further seeds in fuzz/found/<target>/.
# What a run finds is kept: new inputs in build-fuzz/corpus/<target>/, failing inputs in
# build-fuzz/artifacts/, the log of each target in build-fuzz/logs/. Reproduce a failure with
#   build-fuzz/fuzz/fuzz_<target> build-fuzz/artifacts/<file>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OSTREL_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${OSTREL_FUZZ_SECONDS:-20}
jobs=1
mode=run
targets=()
while (($#)); do
  case $1 in
    -t) seconds=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --seeds) mode=seeds; shift ;;
    --list) mode=list; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

all=$(sed -n 's/^  \([a-z_]*\):.*/\1/p' "$root/fuzz/CMakeLists.txt")
if [[ $mode == list ]]; then echo "$all"; exit 0; fi
((${#targets[@]})) || read -r -a targets <<< "$(echo $all)"
for t in "${targets[@]}"; do
  grep -qx "$t" <<< "$all" || { echo "fuzz: no target $t (see --list)" >&2; exit 2; }
done

"$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Room for the ordinary, sanitizer and fuzz builds side by side, so that none evicts the others.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-3}
sanitizers=address,undefined,float-cast-overflow
# clang 14 cannot assemble the function sanitizer's prologue data of split coroutines; the project's
# warning list names GCC-only warnings.
flags="-O1 -fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize=function -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -Wno-unknown-warning-option -fsanitize-ignorelist=$root/fuzz/IgnoreList.txt"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF -DOSTREL_BUILD_FUZZ=ON \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags -D_GLIBCXX_ASSERTIONS" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=$sanitizers" >/dev/null

if [[ $mode == seeds ]]; then
  cmake --build "$build" --target fuzz_make_seeds
  # Rewrites the generated seeds in place; hand-written seeds of other targets stay.
  "$build/fuzz/fuzz_make_seeds" "$root/fuzz/corpus"
  echo "fuzz: generated seeds written to fuzz/corpus"
  exit 0
fi

build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build "$build" "${build_targets[@]}"

# Fixtures of the tests that the project made itself serve as further seeds.
extra_seeds() {
  case $1 in
    image_decode) echo "$root/tests/data/images" ;;
    lottie) echo "$root/tests/data/lottie" ;;
    font_bytes) echo "$root/fuzz/corpus/typeface" ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
# Leaks of system libraries that the program cannot free are the sanitizer builds' own list.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/cmake/sanitizers/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
run_one() {
  local t=$1
  mkdir -p "$build/corpus/$t"
  local seeds=()
  [[ -d $root/fuzz/corpus/$t ]] && seeds+=("$root/fuzz/corpus/$t")
  [[ -d $root/fuzz/found/$t ]] && seeds+=("$root/fuzz/found/$t")
  local extra
  extra=$(extra_seeds "$t")
  [[ -n $extra ]] && seeds+=("$extra")
  # -timeout: one input may take at most 10 s; -rss_limit_mb: the largest picture the decoders accept
  # (a gigabyte) fits, with the sanitizers' own memory.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "${seeds[@]}" > "$build/logs/$t.log" 2>&1
}
summary() {
  local t=$1 status=$2 log=$build/logs/$1.log
  local runs peak
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  printf '%-20s %-6s %12s runs %8s MB peak\n' "$t" "$status" "${runs:-?}" "${peak:-?}"
}

failed=()
pids=()
names=()
wait_one() {
  local pid=${pids[0]} t=${names[0]}
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
  if wait "$pid"; then
    summary "$t" ok
  else
    summary "$t" FAILED
    failed+=("$t")
    grep -E "^==[0-9]+==ERROR|^SUMMARY|ERROR: libFuzzer|Test unit written" "$build/logs/$t.log" | head -5 | sed 's/^/    /'
  fi
}
echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at a time"
for t in "${targets[@]}"; do
  ((${#pids[@]} < jobs)) || wait_one
  run_one "$t" &
  pids+=($!)
  names+=("$t")
done
while ((${#pids[@]})); do wait_one; done

if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]} (logs in $build/logs, inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzz: no failures"
