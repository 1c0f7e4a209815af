#!/usr/bin/env bash
# Installs the Debian packages the build, the application and the tests need,
# only those that are missing. Runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2
  python3 python3-fonttools python3-yaml
  libbenchmark-dev clang-format clang-tidy time
  libxlsxwriter-dev python3-openpyxl
  qt6-translations-l10n
  xvfb xauth x11-utils poppler-utils
  clang-14 libclang-rt-14-dev
  cups cups-client printer-driver-cups-pdf
  desktop-file-utils appstream librsvg2-bin
  dpkg-dev lintian ccache
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
