#!/usr/bin/env bash
# Takes the README's screenshots from the real application on a virtual X
# server: the end-to-end run (first start, two games, registration, the
# results grid, the moving-average graph, the preview, the sheet printed to a
# PDF file) leaves a picture of each window, and the ones the README shows
# are copied to docs/screenshots/ with the printed sheet's first page.
#
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
#
# Works on a fresh clone: installs what is missing, configures and builds the
# end-to-end program in BUILD_DIR if needed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
out="$root/docs/screenshots"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DLANETALLY_TESTS=ON >/dev/null
cmake --build "$build" --target tst_endtoend -j "$(nproc)"

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# A fixed screen and the platform's own fonts; the program makes its own
# empty home, so nothing of the caller's settings shows.
LANETALLY_SHOTS_DIR="$shots" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/tst_endtoend"

mkdir -p "$out"
cp "$shots/01-settings.png" "$out/settings.png"
cp "$shots/02-sheet.png" "$out/sheet.png"
cp "$shots/03-records.png" "$out/records.png"
cp "$shots/04-graph.png" "$out/graph.png"
cp "$shots/05-preview.png" "$out/preview.png"
# The first page of the sheet printed from the window to a PDF file, as the
# paper shows it (pdftoppm, 75 dots per inch).
pdftoppm -r 75 -f 1 -l 1 -png -singlefile "$shots/06-sheet.pdf" "$out/printed-page"
echo "Screenshots written to $out"
