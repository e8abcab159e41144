#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them; the figures go to standard
# output. Pass --quick to keep the search benchmark to its two small cases and
# the goals benchmark to the runs that take seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench -j "$(nproc)"
for b in build/bench/bench/*_bench; do
  echo "== $(basename "$b")"
  case "$(basename "$b")" in
    search_bench) "$b" "$@" ;;
    goals_bench)
      # The goals are set for four cores: pinned to the first four when the
      # machine has more (the figures print how many the run may use).
      if command -v taskset >/dev/null && [ "$(nproc)" -gt 4 ]; then
        taskset -c 0-3 "$b" "$@"
      else
        "$b" "$@"
      fi
      ;;
    *) "$b" ;;
  esac
done
# The Python module's goals, when the module was built (Python and pybind11 found).
if [ -f build/bench/python/kelvane/__init__.py ]; then
  echo "== python_bench"
  /usr/bin/python3 bench/python_bench.py build/bench
fi
