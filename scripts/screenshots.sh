#!/usr/bin/env bash
# Takes the README's screenshots from the real windows on a virtual X server
# of 1920 x 1080, drawn at 150 %: the zoom check (tests/e2e/tst_zoomfit.cpp)
# starts the application with a season of results it makes itself (a league
# night of three games every week for a year), enters a night's three games
# on the sheet and opens every screen, leaving a picture of each window. The
# ones the README shows are copied to docs/screenshots/ with the printed
# sheet's first page.
#
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
#
# Works on a fresh clone: installs what is missing, configures and builds the
# check in BUILD_DIR if needed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out="$root/docs/screenshots"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DLANETALLY_TESTS=ON >/dev/null
cmake --build "$build" --target tst_zoomfit -j "$(nproc)"

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# A fixed screen and zoom; the program makes its own home, so nothing of the
# caller's settings shows.
LANETALLY_ZOOM=150 LANETALLY_SHOTS_DIR="$shots" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/tst_zoomfit"

mkdir -p "$out"
cp "$shots/settings.png" "$out/settings.png"
cp "$shots/sheet.png" "$out/sheet.png"
cp "$shots/records.png" "$out/records.png"
cp "$shots/graph-average.png" "$out/graph.png"
cp "$shots/graph-analysis1.png" "$out/graph-analysis1.png"
cp "$shots/graph-analysis2.png" "$out/graph-analysis2.png"
cp "$shots/preview.png" "$out/preview.png"
# The first page of the sheet printed from the preview to a PDF file, as the
# paper shows it (pdftoppm, 75 dots per inch).
pdftoppm -r 75 -f 1 -l 1 -png -singlefile "$shots/sheet.pdf" "$out/printed-page"
echo "Screenshots written to $out"
