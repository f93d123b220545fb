#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Voxtera need; does nothing when
# they are all there. With --praat also Praat, which only tests/voice/praat-check.py uses.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-svg-dev libgl-dev libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libsdl2-dev zlib1g-dev libx11-dev libaubio-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  xvfb xauth x11-xkb-utils x11-utils xdg-utils imagemagick sox
  libebur128-dev
  desktop-file-utils appstream xdotool
  at-spi2-core python3-pyatspi dbus-x11
  lintian help2man man-db
)
if [ "${1:-}" = "--praat" ]; then
  packages+=(praat)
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

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
