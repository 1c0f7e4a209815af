#!/usr/bin/env bash
# Builds the Debian package (scripts/build-package.sh, which runs lintian),
# installs it as a bowler would (`apt-get install ./lanetally_*.deb`), checks
# the installed programs and what a desktop finds, removes it again with
# `apt-get purge` and checks that nothing of it is left. Runs as root (CI).
#
#   scripts/check-package.sh [BUILD_DIR]     # default build-package
#
# The machine is left as it was, also when a step fails: the package and every
# package its installation brought along are purged again, the temporary home
# is removed. A machine that already has lanetally installed is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-package}
APP_ID=io.github.lanetally.Manager
SIZES=(16 32 48 64 128 256)

log() { echo "check-package: $*"; }
# apt-get waits for another package manager run to end rather than failing;
# its progress counters are left out of the log.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@" 2>&1 |
    { grep -v -e '^N: Download is performed unsandboxed' -e 'Reading database \.\.\.' \
      -e '^debconf: delaying package configuration' || true; }
}
failures=0
fail() {
  echo "check-package: FAILED: $*" >&2
  failures=$((failures + 1))
}

[ "$(id -u)" -eq 0 ] || { log "needs root (apt-get install and purge)" >&2; exit 1; }
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ {print $2}' | LC_ALL=C sort
}
# Whether lanetally is installed (or half installed); a direct question, as
# `grep -q` at the end of a pipe can stop its writer early and fail the pipe.
lanetally_installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' lanetally 2>/dev/null)" == ?[^n]* ]]
}
if lanetally_installed; then
  log "lanetally is installed on this machine already; not touching it" >&2
  exit 1
fi

for tool in lintian desktop-file-validate appstreamcli xvfb-run pdfinfo; do
  command -v "$tool" >/dev/null || { log "$tool is missing (run scripts/install-deps.sh)" >&2; exit 1; }
done

bash scripts/build-package.sh "$BUILD"
debs=("$BUILD"/package/lanetally_*.deb)
deb=${debs[0]}

home=$(mktemp -d)
install_log=$home/apt-install.log
: >"$install_log"
# Purges the package and whatever its installation brought in; safe to run
# twice. Runs on every exit.
remove_package() {
  if dpkg-query -W lanetally >/dev/null 2>&1; then
    apt_get purge lanetally | sed 's/^/check-package:   /'
  fi
  # The packages apt-get listed as new besides lanetally, that are still
  # installed now.
  local added
  added=$(awk '/^The following NEW packages will be installed:/ {f = 1; next}
               f && /^  / {for (i = 1; i <= NF; i++) print $i; next} {f = 0}' "$install_log" |
    grep -vx lanetally | LC_ALL=C sort | comm -12 - <(installed_packages) || true)
  if [ -n "$added" ]; then
    log "purging what the installation brought along: ${added//$'\n'/ }"
    # shellcheck disable=SC2086
    apt_get purge $added >/dev/null
  fi
}
cleanup() {
  remove_package || true
  rm -rf "$home"
}
trap cleanup EXIT

# --- Install ----------------------------------------------------------------
log "installing $deb"
(cd "$(dirname "$deb")" && apt_get install "./$(basename "$deb")") | tee "$install_log" |
  sed 's/^/check-package:   /'
lanetally_installed || { fail "apt-get did not install lanetally"; exit 1; }
mapfile -t files < <(dpkg -L lanetally)
dpkg --verify lanetally || fail "dpkg --verify: installed files differ from the package's checksums"
log "installed: lanetally $(dpkg-query -W -f='${Version}' lanetally), ${#files[@]} paths"

# --- What a desktop finds ---------------------------------------------------
expected=(
  /usr/bin/lanetally
  /usr/bin/lanetally-cli
  /usr/libexec/lanetally/lanetally-cli-draw
  "/usr/share/applications/$APP_ID.desktop"
  "/usr/share/metainfo/$APP_ID.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
  /usr/share/man/man1/lanetally.1.gz
  /usr/share/man/man1/lanetally-cli.1.gz
  /usr/share/doc/lanetally/copyright
)
for n in "${SIZES[@]}"; do
  expected+=("/usr/share/icons/hicolor/${n}x${n}/apps/$APP_ID.png")
done
for f in "${expected[@]}"; do
  [ -s "$f" ] || fail "not installed: $f"
done
desktop=/usr/share/applications/$APP_ID.desktop
if [ -f "$desktop" ]; then
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
  [ -z "$report" ] || { echo "$report" >&2; fail "desktop-file-validate reports issues"; }
  exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
  icon=$(sed -n 's/^Icon=//p' "$desktop" | head -n 1)
  [ -x "$exec_line" ] || fail "the desktop entry starts '$exec_line', not an installed program"
  # A desktop looks the icon name up in the hicolor theme of XDG_DATA_DIRS.
  found=$(find /usr/share/icons/hicolor -path "*/apps/$icon.*" | wc -l)
  [ "$found" -eq $((${#SIZES[@]} + 1)) ] || fail "icon '$icon': $found files in hicolor"
  name=$(sed -n 's/^Name=//p' "$desktop" | head -n 1)
  log "menu entry '$name' ($desktop): Exec=$exec_line, Icon=$icon in $found sizes of hicolor"
fi
appstreamcli validate --no-net --strict "/usr/share/metainfo/$APP_ID.metainfo.xml" >/dev/null 2>&1 ||
  fail "the installed metainfo does not validate"

# --- The command line -------------------------------------------------------
sheet=tests/fixtures/sheet/B0303140.dat
status=0
rows=$(HOME=$home lanetally-cli sheet "$sheet" 2>&1 | wc -l) || status=$?
[ "$status" -eq 0 ] && [ "$rows" -gt 1 ] || fail "lanetally-cli sheet exited $status"
status=0
HOME=$home lanetally-cli print "$sheet" "$home/sheet.pdf" >/dev/null 2>&1 || status=$?
pages=$(pdfinfo "$home/sheet.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$status" -eq 0 ] && [ -n "$pages" ] || fail "lanetally-cli print exited $status"
log "lanetally-cli sheet: $rows lines of CSV; lanetally-cli print: a PDF of ${pages:-0} page(s)"

# --- The application, on a virtual X server ---------------------------------
# A fresh home (the first start), the platform's own window system plugin,
# ended by LANETALLY_QUIT_AFTER_PAINT once the main window is painted.
status=0
mkdir -m 700 "$home/run"
out=$(env -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
  LANETALLY_QUIT_AFTER_PAINT=1 timeout 60 xvfb-run -a /usr/bin/lanetally 2>&1) || status=$?
echo "$out" | sed 's/^/check-package:   /'
[ "$status" -eq 0 ] || fail "the installed application exited $status"
grep -q '^lanetally: main window painted' <<<"$out" || fail "the application did not paint its window"
# Qt's Japanese translation and the fonts come from the package's dependencies.
! grep -qi 'translation\|font\|plugin' <<<"$out" || fail "the application warned at start"
log "the installed application started, painted its main window and quit (status $status)"

# --- Removal ----------------------------------------------------------------
log "removing with apt-get purge"
remove_package
left=()
for f in "${files[@]}"; do
  # Directories the package shares with others (/usr/share/icons/...) stay.
  if [ -e "$f" ] && ! [ -d "$f" ]; then left+=("$f"); fi
done
for d in /usr/libexec/lanetally /usr/share/doc/lanetally; do
  [ -e "$d" ] && left+=("$d")
done
mapfile -t -O "${#left[@]}" left < <(find /var/lib/dpkg/info -name 'lanetally.*')
dpkg-query -W lanetally >/dev/null 2>&1 && left+=("the package database's entry")
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
log "purged: none of the ${#files[@]} paths is left, no package database entry"

if [ "$failures" -ne 0 ]; then
  log "$failures problem(s)" >&2
  exit 1
fi
log "package $(basename "$deb") built, installed, started and removed cleanly"
