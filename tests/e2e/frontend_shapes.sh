#!/usr/bin/env bash
# Every front-end screen in windows of other shapes than 1280x720 (a 4:3 window, a wide phone, a tall
# desktop, a portrait window) with SDL's software renderer, which stretches the full-screen
# backgrounds unevenly there: each must draw and exit cleanly, and show its backdrop rather than a
# black window; a portrait window shows the screen whole in a band across its middle, black above
# and below.
#   tests/e2e/frontend_shapes.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: frontend_shapes.sh path/to/bladeband}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The mean brightness of a picture, 0..255.
brightness() { convert "$1" -colorspace Gray -format '%[fx:int(255*mean)]' info:; }
# The brightest pixel of one row, 0..255.
row_max() { convert "$1" -crop "x1+0+$2" +repage -colorspace Gray -format '%[fx:int(255*maxima)]' info:; }

for size in 960x720 2340x1080 1280x1024 720x1280; do
    for scene in splash menu loading selection stagelist; do
        shot="$work/$scene-$size.png"
        if ! SDL_RENDER_DRIVER=software "$bin" --window "$size" --scene "$scene" --frames 31 --screenshot "$shot" \
            --at-frame 30 --data-dir "$work/data" --seed 1 --log-level error >/dev/null 2>&1; then
            echo "FAIL: $scene in a $size window did not run cleanly"
            failures=$((failures + 1))
            continue
        fi
        # In a portrait window the screen is the band (720x405 from row 437); the rest is bars.
        picture=$shot
        if [[ $size == 720x1280 ]]; then
            picture="$work/$scene-band.png"
            convert "$shot" -crop 720x405+0+437 +repage "$picture"
        fi
        level=$(brightness "$picture")
        if ((level < 8)); then
            echo "FAIL: $scene in a $size window is black (mean brightness $level)"
            failures=$((failures + 1))
        fi
        if [[ $size == 720x1280 ]]; then
            # The rows just outside the band are bars.
            for row in 0 436 842 1279; do
                if (($(row_max "$shot" "$row") > 2)); then
                    echo "FAIL: $scene in a portrait window draws outside its band (row $row)"
                    failures=$((failures + 1))
                fi
            done
        fi
    done
done
((failures == 0)) || exit 1
echo "ok: every front-end screen draws in 4:3, wide-phone, tall and portrait windows"
