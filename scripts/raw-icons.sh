#!/usr/bin/env bash
# Writes each picture the window shows as raw pixels beside its PNG: resources/icons/NAME.rgba,
# rows of 8-bit red, green, blue and alpha, not premultiplied. The program reads these, never
# the PNGs, so that start-up needs no image decoder and Qt never searches its image plugins.
# Run it after changing a PNG; the window tests check that every .rgba matches its PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages imagemagick
for name in morvela-16 morvela-32 morvela-48 help-glyph help-glyph-disabled; do
    convert "resources/icons/$name.png" -depth 8 "RGBA:resources/icons/$name.rgba"
    echo "resources/icons/$name.rgba"
done
