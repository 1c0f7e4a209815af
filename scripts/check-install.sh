#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that a freedesktop
# desktop finds the application there: both programs in bin, the desktop
# entry, the icon in the hicolor theme (scalable and every PNG size), the
# AppStream metainfo, the manual pages; the entry and the metainfo pass
# desktop-file-validate and `appstreamcli validate` without a warning, and
# name each other; the installed application starts and quits.
#
#   scripts/check-install.sh [BUILD_DIR]   # default build; CI passes build-test
#
# A BUILD_DIR that is not configured yet is configured and built first (a
# release build without tests); an existing one is brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build}
APP_ID=io.github.lanetally.Manager
SIZES=(16 32 48 64 128 256)

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || {
    echo "check-install: $tool is missing (run scripts/install-deps.sh)" >&2
    exit 1
  }
done

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANETALLY_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" --target lanetally lanetally-cli -j "${JOBS:-$(nproc)}"

prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
DESTDIR='' cmake --install "$BUILD" --prefix "$prefix" >/dev/null

failures=0
fail() {
  echo "check-install: $*" >&2
  failures=$((failures + 1))
}

expected=(
  "bin/lanetally"
  "bin/lanetally-cli"
  "libexec/lanetally/lanetally-cli-draw"
  "share/applications/$APP_ID.desktop"
  "share/metainfo/$APP_ID.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$APP_ID.svg"
  "share/man/man1/lanetally.1.gz"
  "share/man/man1/lanetally-cli.1.gz"
)
for n in "${SIZES[@]}"; do
  expected+=("share/icons/hicolor/${n}x${n}/apps/$APP_ID.png")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for f in bin/lanetally bin/lanetally-cli libexec/lanetally/lanetally-cli-draw; do
  [ -x "$prefix/$f" ] || fail "not executable: $f"
done
for n in "${SIZES[@]}"; do
  png="$prefix/share/icons/hicolor/${n}x${n}/apps/$APP_ID.png"
  [ -f "$png" ] || continue
  # The PNG header's width and height (big-endian, bytes 16 to 23).
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${n}x${n}" ] || fail "$png is $size, not ${n}x${n}"
done

desktop="$prefix/share/applications/$APP_ID.desktop"
metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
if [ -f "$desktop" ]; then
  # desktop-file-validate fails on errors only; a warning counts here too.
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
  if [ -n "$report" ]; then
    echo "$report" >&2
    fail "desktop-file-validate reports issues"
  fi
  value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  [ "$(value Exec)" = "$prefix/bin/lanetally" ] || fail "Exec is '$(value Exec)', not the installed program"
  [ "$(value Icon)" = "$APP_ID" ] || fail "Icon is '$(value Icon)', not $APP_ID"
  [ "$(value StartupWMClass)" = "Lanetally" ] || fail "StartupWMClass is not the application name Lanetally"
fi
if [ -f "$metainfo" ]; then
  # --strict fails on every issue above the pedantic ones.
  report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || {
    echo "$report" >&2
    fail "appstreamcli validate failed"
  }
  grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the metainfo's id is not $APP_ID"
  grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $APP_ID.desktop"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
  latest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$latest" = "$version" ] || fail "the metainfo's latest release is '$latest', the project's version $version"
fi

# The installed command-line program runs from the prefix: without arguments
# it prints its usage and exits 2. (A sanitizer build's leak check, which
# needs what a container may not allow, is not what is checked here.)
status=0
ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/lanetally-cli" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "installed lanetally-cli without arguments exited $status, not 2"
# Its drawing commands are handed to lanetally-cli-draw in the libexec folder:
# the graph command without a file answers with the graph command's usage.
status=0
usage=$(ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/lanetally-cli" graph 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] && [[ "$usage" == "usage: lanetally-cli graph"* ]] ||
  fail "installed lanetally-cli graph did not reach lanetally-cli-draw (exit $status: $usage)"

# The installed application starts from a fresh home, paints its main window
# and ends by itself (LANETALLY_QUIT_AFTER_PAINT), headless.
status=0
mkdir -m 700 "$home/run"
out=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  LANETALLY_QUIT_AFTER_PAINT=1 ASAN_OPTIONS=detect_leaks=0 timeout 120 "$prefix/bin/lanetally" 2>&1) ||
  status=$?
[ "$status" -eq 0 ] && grep -q '^lanetally: main window painted' <<<"$out" ||
  fail "installed lanetally did not start, paint and quit (exit $status: $out)"

if [ "$failures" -ne 0 ]; then
  echo "check-install: $failures problem(s) in the install from $BUILD" >&2
  exit 1
fi
echo "check-install: ${#expected[@]} files installed where the desktop expects them; desktop entry and metainfo valid; the application started and quit"
