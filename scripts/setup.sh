#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are left alone, and apt-get runs only
# when something is missing. Works as root, or as a user through sudo.
# --package-check adds what scripts/package-check.sh needs.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config clang-format
  # the windows and the cards; Qt's SVG plugins (in libqt6svg6) draw the
  # window's icon
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libqt6svg6
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # machine-readable output of the tools
  nlohmann-json3-dev
  libgmp-dev
  # the solver of the dice designs
  libcadical-dev
  # fuzzers (libFuzzer comes with clang)
  clang libclang-rt-14-dev
  # screenshots and printed pages looked at as a person would
  xvfb xauth openbox poppler-utils
  # the Python module: its bindings, headers and tests
  pybind11-dev python3-dev python3-pytest python3-numpy
  # the desktop entry's check
  desktop-file-utils
)
if [ "${1:-}" = "--package-check" ]; then
  # the Debian package: its tools, its checker and a fresh root to install it in
  packages+=(dpkg-dev lintian debootstrap help2man)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and no sudo to install them as $(id -un)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
