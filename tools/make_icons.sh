#!/bin/bash
# Renders the program's icon at the sizes the desktop asks for. Run from the
# source folder after changing desktop/example.orlwick.Vantrel.svg, and
# commit the pictures with it.
set -euo pipefail
svg=desktop/example.orlwick.Vantrel.svg
for size in 16 32 48 64 128 256; do
    mkdir -p "desktop/icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "desktop/icons/${size}x${size}/example.orlwick.Vantrel.png"
done
