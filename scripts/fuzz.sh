#!/usr/bin/env bash
# Runs every fuzzer for longer than the test command does: SECONDS each
# (default 600), on every core, from the committed seed corpus. New inputs
# and any crash go to build/fuzz-long/; a crash becomes a test and a seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVANE_FUZZ=ON -DKELVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"
for corpus in tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  work=build/fuzz-long/$name
  mkdir -p "$work"
  echo "== $name for ${seconds} s"
  (cd build/fuzz-long && QT_QPA_PLATFORM=offscreen "../fuzz/tests/fuzz/$name" \
    -max_total_time="$seconds" -jobs="$(nproc)" -workers="$(nproc)" -rss_limit_mb=4096 \
    "$name" "../../$corpus" >"$name.log" 2>&1) || { echo "$name found a fault: see build/fuzz-long/"; exit 1; }
done
