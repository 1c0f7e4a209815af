#!/usr/bin/env bash
# Builds the Debian package: a release build under /usr with Debian's hardening
# flags (dpkg-buildflags), packed by CPack's DEB generator, then checked by
# lintian. The package lands in BUILD_DIR/package/lanetally_VERSION_ARCH.deb.
#
#   scripts/build-package.sh [BUILD_DIR]    # default build-package
#
# A lintian error or warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-package}
JOBS=${JOBS:-$(nproc)}

# Debian's flags for packages (dpkg-buildflags): -O2, fortified functions,
# stack protector, format checks, read-only relocations bound at start; no
# debugging information (the package carries stripped programs).
flags() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"
}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANETALLY_TESTS=OFF \
  -DLANETALLY_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
rm -f "$BUILD"/package/lanetally_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb=$(ls "$BUILD"/package/lanetally_*.deb)
echo "build-package: $deb ($(du -k "$deb" | cut -f1) kB)"
dpkg-deb --field "$deb" Version Installed-Size Depends | sed 's/^/build-package:   /'

# lintian, Debian's package checker. An error or a warning fails the build;
# the informational notes it still gives are shown, and explained in the
# README (they do not apply to this package).
# (As root it says that it should not run as root: not a finding.)
report=$(lintian --display-info --tag-display-limit 0 "$deb" 2>&1 |
  grep -v 'running with root privileges') || true
if [ -z "$report" ]; then
  echo "build-package: lintian: no errors, no warnings, no notes"
else
  echo "$report" | sed 's/^/build-package: lintian: /'
fi
if grep -q '^[EW]: ' <<<"$report"; then
  echo "build-package: lintian reports errors or warnings" >&2
  exit 1
fi
echo "build-package: lintian: no errors, no warnings"
