#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: a plain build and an
# address plus undefined-behaviour sanitizer build, both through ctest.
# Compiler warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

jobs=$(nproc)
# Each stage's time, for keeping the whole run within its budget.
began=$SECONDS
stage_began=$SECONDS
stage() {
  echo "-- $1: $((SECONDS - stage_began)) s (total $((SECONDS - began)) s)"
  stage_began=$SECONDS
}
# configure_and_build DIR [--target T...] [CMAKE OPTION...]
configure_and_build() {
  local dir=$1
  shift
  local targets=()
  while [ "${1:-}" = --target ]; do
    targets+=(--target "$2")
    shift 2
  done
  cmake -S . -B "$dir" -G Ninja -DKELVANE_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" "${targets[@]}"
}

# Every build keeps line tables only (-g1): reports still name every
# frame's function, file and line, inlined ones included, and the largest
# test file compiles 18 % faster at -O2 than with full debug information.
checking=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

echo "== plain build"
configure_and_build build/test "${checking[@]}" -DKELVANE_UNOPTIMIZED_TESTS=ON
stage "plain build"
ctest --test-dir build/test --output-on-failure -j "$jobs"
stage "plain tests"

# Under the address sanitizer four large files compiled 15 to 35 % faster
# with -g1. On two busy cores the address-sanitizer build took about as long
# (424 s against 434 s), the thread-sanitizer and fuzz builds about half as
# long.
# The address sanitizer's build, the largest, at -O1: on two cores it took
# 382 s against 519 s at -O2 from the same clean clone, and its tests the
# same 47 s.
address=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

# The checking builds leave the Python module out: an interpreter that was
# built without the sanitizers cannot load a module built with them, and
# the module's own code only translates types; the plain build tests it.
echo "== address and undefined-behaviour sanitizer build"
configure_and_build build/asan "${address[@]}" -DKELVANE_SANITIZE=ON -DKELVANE_BENCH=OFF -DKELVANE_PYTHON=OFF
stage "sanitizer build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build/asan --output-on-failure -j "$jobs"
stage "sanitizer tests"

echo "== thread sanitizer build of the core (phase 2 runs on every core)"
configure_and_build build/tsan "${checking[@]}" -DKELVANE_TSAN=ON -DKELVANE_GUI=OFF -DKELVANE_BENCH=OFF -DKELVANE_PYTHON=OFF
stage "thread sanitizer build"
# All but the walk's line-by-line equivalence with the baseline (its graphs
# are all under 2048 dice, so phase 2 runs on one thread there, and under
# this sanitizer it took 51 of the stage's 78 s on two cores) and the design
# listing that runs out of memory on purpose (35 s of the stage's 119 s on
# two cores; it runs in both builds above).
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" ctest --test-dir build/tsan --output-on-failure -j "$jobs" \
  -E '^(Equivalence\.|DesignLimits\.GatheredListingStopsWhenMemoryRunsOut$)'
stage "thread sanitizer tests"

echo "== fuzzers, for a bounded time split across them, from the committed seed corpus"
# Only the fuzzers: the libraries they link, none of the programs.
CC=clang CXX=clang++ configure_and_build build/fuzz --target kelvane_fuzzers "${checking[@]}" -DKELVANE_FUZZ=ON -DKELVANE_GUI=ON -DKELVANE_BENCH=OFF -DKELVANE_PYTHON=OFF
stage "fuzz build"
ctest --test-dir build/fuzz --output-on-failure -j "$jobs"
stage "fuzzers"
