#!/usr/bin/env bash
# Builds the Debian package the way a Debian build would (Release, Debian's
# hardening flags), checks it with lintian and desktop-file-validate, and
# installs it into a fresh Debian root to start the tools from there.
#
#   scripts/package-check.sh            # everything (root: the fresh root)
#   scripts/package-check.sh --no-root  # build and lint only
#   KELVANE_JOBS=6 scripts/package-check.sh   # fewer build jobs
#
# The fresh root is made once with debootstrap from the mirror this machine's
# apt uses and kept as build/pkg-root.tar.gz; apt inside it installs the
# package's dependencies, so that needs the network. Without debootstrap or
# root, the package is unpacked with dpkg --root into an empty folder and its
# tools are started from there with this machine's libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
fresh_root=yes
[ "${1:-}" = "--no-root" ] && fresh_root=no
scripts/setup.sh --package-check

build=build/pkg
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
echo "== building the package"
# Warnings are errors in CI's builds; GCC 12 at -O3 has false positives
# (-Wstringop-overread, -Wrestrict), so the release build does not stop at them.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKELVANE_BENCH=OFF \
  -DKELVANE_WERROR=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "${KELVANE_JOBS:-$(nproc)}"
rm -f "$build"/kelvane_*.deb "$build"/python3-kelvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kelvane_*.deb)
# The Python module's package, where the build found Python and pybind11.
pydeb=$(ls "$build"/python3-kelvane_*.deb 2>/dev/null || true)
for d in $deb $pydeb; do
  echo "$d"
  dpkg-deb -f "$d" Package Version Section Depends
done
if dpkg-deb -f "$deb" Maintainer | grep -q "@example.org"; then
  echo "note: the maintainer is a placeholder; set DEBFULLNAME and DEBEMAIL, or -DKELVANE_MAINTAINER"
fi

echo "== lintian"
# Errors and warnings fail; information tags are printed.
for d in $deb $pydeb; do
  lintian --display-info --pedantic --fail-on error,warning "$d" 2>&1 | grep -v "root privileges" || true
  lintian --fail-on error,warning "$d" >/dev/null 2>&1 || { echo "lintian: errors or warnings in $d"; exit 1; }
done

echo "== desktop-file-validate"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/kelvane.desktop"
echo "valid"

run_checks() {  # $1: how to run a command in the installed root
  local in=$1
  $in kelvane-search --version
  $in kelvane-search --faces 3 --max-face 6 --start 1,4,4 >/dev/null 2>&1 || { echo "search failed"; exit 1; }
  $in kelvane-cards --version
  $in env QT_QPA_PLATFORM=offscreen kelvane-cards sheet --dice "1,1,5,5,5,5 4,4,4,4,4,4" /tmp/check.pdf
  # The window starts and keeps running (ended after three seconds).
  local rc=0
  $in env QT_QPA_PLATFORM=offscreen timeout 3 Kelvane3 >/dev/null 2>&1 || rc=$?
  [ "$rc" -eq 124 ] || { echo "Kelvane3 ended with $rc"; exit 1; }
  echo "Kelvane3 ran until stopped"
  $in man -P cat kelvane-search >/dev/null 2>&1 || true
  if [ -n "$pydeb" ]; then
    $in env PYTHONPATH="${pythonpath:-}" python3 -c "import kelvane; assert kelvane.count(6, 7) == 9780" ||
      { echo "import kelvane failed"; exit 1; }
    echo "import kelvane counted 9780"
  fi
}

if [ "$fresh_root" = yes ] && [ "$(id -u)" -eq 0 ] && command -v debootstrap >/dev/null; then
  echo "== installing into a fresh Debian root"
  tarball=build/pkg-root.tar.gz
  if [ ! -f "$tarball" ]; then
    # The mirror and release this machine's apt uses.
    mirror=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
      head -1 | sed -E 's/^URIs: *//; s/^deb +(\[[^]]*\] +)?//; s/ .*//' || true)
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    made=$(mktemp -d)
    debootstrap --variant=minbase "$release" "$made" "$mirror" >/dev/null
    tar -C "$made" -czf "$tarball" .
    rm -rf "$made"
  fi
  root=$(mktemp -d)
  trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$unpacked" "$root"' EXIT
  tar -C "$root" -xzf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  cp "$deb" "$root/tmp/kelvane.deb"
  debs=(/tmp/kelvane.deb)
  if [ -n "$pydeb" ]; then
    cp "$pydeb" "$root/tmp/python3-kelvane.deb"
    debs+=(/tmp/python3-kelvane.deb)
  fi
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${debs[@]}" >/dev/null
  run_checks "chroot $root"
else
  echo "== unpacking into an empty root (dpkg --root; this machine's libraries)"
  root=$(mktemp -d)
  trap 'rm -rf "$unpacked" "$root"' EXIT
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends --force-script-chrootless -i $deb $pydeb >/dev/null
  PATH="$root/usr/bin:$PATH" pythonpath="$root/usr/lib/python3/dist-packages" run_checks ""
fi
echo "== package check passed"
