#!/bin/sh
# Rebuilds the bitmap icons from their SVG sources with ImageMagick. The SVG files are the
# sources; the PNG and ICO files beside them are what the resource files list.
set -e
cd "$(dirname "$0")"
for svg in toolbar/*.svg canvas/*.svg drawtools/*.svg secondary/*.svg entrybar/*.svg graph/*.svg stats/*.svg; do
    # 48 pixels: twice the tool-bar size, so that icons stay sharp on high-density screens.
    convert -background none -density 192 "$svg" -resize 48x48 "PNG32:${svg%.svg}.png"
done
# The statistics graph types are shown at 72 pixels.
for svg in graphtypes/*.svg; do
    convert -background none -density 384 "$svg" -resize 96x96 "PNG32:${svg%.svg}.png"
done
# The anchor-style icons keep their 110 x 38 (twice the combo box's 55 x 19).
for svg in anchors/*.svg; do
    convert -background none -density 96 "$svg" "PNG32:${svg%.svg}.png"
done
# Sizes up to 128 only: larger icon entries are stored as PNG, which not every reader takes.
convert -background none -density 768 icon/kwdraw.svg -define icon:auto-resize=128,64,48,32,24,16 \
    icon/KwDraw.ico
