#!/usr/bin/env bash
# Renders the program's icon (content/pictures/app-icon.svg) into the PNG sizes of the hicolor theme,
# into desktop/icons/. Run after changing the picture; the PNGs are kept in the tree so that building
# needs no SVG renderer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
svg="$here/../content/pictures/app-icon.svg"
for size in 16 22 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$here/icons/voxtera-$size.png"
done
