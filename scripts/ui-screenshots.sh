#!/usr/bin/env bash
# Pictures of the windows on a virtual X screen with a window manager, as a
# person sees them: each page of the main window before and after a search,
# the card sheet's fronts and backs, a printed page, the help, the check
# page and the design dialog (also over the window at 1450 x 920), the
# dialog's players and tournament files, and the page with 67 dice, in
# build/screenshots/*.png (or the folder given). KELVANE_BUILD names the
# build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
build=${KELVANE_BUILD:-build}
mkdir -p "$out"
cmake --build "$build" --target ui_screenshots >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$1"/tests/ui/ui_screenshots "$2"
  status=$?
  kill "$wm"
  exit $status' screenshots "$build" "$out"
# The printed sheet: the fronts page of the PDF the card sheet printed.
pdftoppm -f 1 -l 1 -r 60 -png -singlefile "$out/7-printed.pdf" "$out/7-printed-fronts"
rm -f "$out/7-printed.pdf"
ls "$out"/*.png
