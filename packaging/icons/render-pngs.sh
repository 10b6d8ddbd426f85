#!/usr/bin/env bash
# Renders the PNG sizes of the icons from their SVG (needs rsvg-convert, from
# librsvg2-bin). The PNGs are kept in the tree so that building needs no SVG
# renderer; run this again after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/hicolor"
for kind in apps mimetypes; do
  for svg in scalable/$kind/*.svg; do
    for size in 16 22 24 32 48 64 128 256; do
      mkdir -p "${size}x${size}/$kind"
      rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/$kind/$(basename "$svg" .svg).png"
    done
  done
done
