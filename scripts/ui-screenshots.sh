#!/usr/bin/env bash
# Pictures of the main window on a virtual X screen, each page before and
# after a search: build/screenshots/*.png (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
mkdir -p "$out"
cmake --build build --target ui_screenshots >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" build/tests/ui/ui_screenshots "$out"
ls "$out"/*.png
