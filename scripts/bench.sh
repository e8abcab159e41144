#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; the figures go to standard
# output. Pass --quick to keep the search benchmark to its two small cases.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench -j "$(nproc)"
for b in build/bench/bench/*_bench; do
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    search_bench) "$b" "$@" ;;
    *) "$b" ;;
  esac
done
