#!/usr/bin/env bash
# Sets up the machine, builds the program and runs its main job.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKELVANE_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/ui/Kelvane3 "$@"
