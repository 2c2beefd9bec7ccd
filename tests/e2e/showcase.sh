#!/usr/bin/env bash
# The showcase scene in a real window (under Xvfb): a screenshot at frame 5 must show pixels that only
# a correct drawing gives. Run for the accelerated renderer SDL picks and for the software one.
#   tests/e2e/showcase.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: showcase.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

# The colour at (x, y) of a picture, as "r g b" in 0..255.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
        sed -E 's/^[^(]*\(([0-9.]+)%?,([0-9.]+)%?,([0-9.]+)%?.*/\1 \2 \3/'
}

# expect FILE X Y R G B WHAT: the pixel is that colour, give or take 3 in each channel.
expect() {
    local file=$1 x=$2 y=$3 r=$4 g=$5 b=$6 what=$7
    read -r pr pg pb < <(pixel "$file" "$x" "$y")
    pr=${pr%.*} pg=${pg%.*} pb=${pb%.*}
    if (( ${pr#-} - r > 3 || r - pr > 3 || pg - g > 3 || g - pg > 3 || pb - b > 3 || b - pb > 3 )); then
        echo "FAIL $what: ($x, $y) is ($pr, $pg, $pb), expected ($r, $g, $b)"
        failures=$((failures + 1))
    fi
}

check() {
    local shot=$1
    # Mirroring: red on the arrow's left, blue on its right; a mirrored arrow the other way round.
    expect "$shot" 112 170 255 0 0 "plain arrow, left half"
    expect "$shot" 214 156 0 0 255 "plain arrow, right half"
    expect "$shot" 312 156 0 0 255 "mirrored arrow (scale -1), left half"
    expect "$shot" 420 170 255 0 0 "mirrored arrow (scale -1), right half"
    expect "$shot" 610 230 255 0 0 "arrow rotated 90 degrees, bottom"
    expect "$shot" 585 170 0 0 255 "arrow rotated 90 degrees, top"
    expect "$shot" 770 156 0 0 255 "flipped arrow (flipX), left half"
    expect "$shot" 870 170 255 0 0 "flipped arrow (flipX), right half"
    # Sorting: order 2 over order 1 over order 0 against their hierarchy; layer 1 over layer 0.
    expect "$shot" 1045 180 255 51 51 "red (order 2) over green"
    expect "$shot" 1075 180 51 255 51 "green (order 1) over blue"
    expect "$shot" 1110 180 255 255 51 "yellow (layer 1) over blue"
    # Nine-slice stretched three ways: the 16-pixel yellow border keeps its width, the teal middle
    # starts right after it (a plain stretch would widen the border).
    expect "$shot" 160 510 255 255 0 "wide panel, left border"
    expect "$shot" 176 510 0 96 96 "wide panel, middle just past the left border"
    expect "$shot" 400 510 255 255 0 "wide panel, right border"
    expect "$shot" 280 486 255 255 0 "wide panel, top border"
    expect "$shot" 280 500 0 96 96 "wide panel, middle below the top border"
    expect "$shot" 550 438 255 255 0 "tall panel, top border"
    expect "$shot" 550 454 0 96 96 "tall panel, middle just below the top border"
    expect "$shot" 526 510 255 255 0 "tall panel, left border"
    expect "$shot" 550 566 0 96 96 "tall panel, middle just above the bottom border"
    expect "$shot" 822 454 255 255 0 "large panel, top-left corner"
    expect "$shot" 838 470 0 96 96 "large panel, middle past the corner"
    expect "$shot" 998 566 255 255 0 "large panel, bottom-right corner"
    expect "$shot" 982 550 0 96 96 "large panel, middle before the bottom-right corner"
    # The UI drawn over the world: a radial fill of a quarter, clockwise from the top, covers the
    # disc's top-right quadrant only.
    expect "$shot" 1006 36 255 153 51 "radial fill (a quarter), its filled quadrant"
    expect "$shot" 958 36 26 31 41 "radial fill (a quarter), an empty quadrant shows the background"
}

for driver in default software; do
    shot="$out/e2e-showcase-$driver.png"
    rm -f "$shot"
    if [[ $driver == software ]]; then
        SDL_RENDER_DRIVER=software "$bin" --scene showcase --frames 8 --screenshot "$shot" --at-frame 5 \
            --data-dir "$data" --seed 1
    else
        "$bin" --scene showcase --frames 8 --screenshot "$shot" --at-frame 5 --data-dir "$data" --seed 1
    fi
    if [[ ! -s $shot ]]; then
        echo "FAIL ($driver renderer): no screenshot written"
        failures=$((failures + 1))
        continue
    fi
    [[ $(identify -format '%wx%h' "$shot") == 1280x720 ]] || {
        echo "FAIL ($driver renderer): the screenshot is not 1280x720"
        failures=$((failures + 1))
    }
    before=$failures
    check "$shot"
    (( failures == before )) && echo "ok: $driver renderer, $shot"
done

# A smaller window: the view keeps its height in world units, so everything halves, borders included.
shot="$out/e2e-showcase-640x360.png"
rm -f "$shot"
"$bin" --scene showcase --window 640x360 --frames 8 --screenshot "$shot" --at-frame 5 --data-dir "$data" --seed 1
if [[ $(identify -format '%wx%h' "$shot" 2>/dev/null) != 640x360 ]]; then
    echo "FAIL --window 640x360: no 640x360 screenshot"
    failures=$((failures + 1))
else
    expect "$shot" 56 85 255 0 0 "640x360: plain arrow, left half"
    expect "$shot" 80 255 255 255 0 "640x360: wide panel, left border (8 pixels now)"
    expect "$shot" 88 255 0 96 96 "640x360: wide panel, middle just past the left border"
fi

# The same scene headless: it runs its frames without errors, and off-screen drawing gives the same
# picture (no display involved).
shot="$out/e2e-showcase-headless.png"
rm -f "$shot"
if ! log=$(env -u DISPLAY "$bin" --headless --scene showcase --frames 30 --screenshot "$shot" --at-frame 5 \
    --data-dir "$data" --seed 1 2>&1); then
    echo "FAIL headless showcase run: $log"
    failures=$((failures + 1))
elif grep -q '\[error\]' <<<"$log"; then
    echo "FAIL headless showcase logged errors: $log"
    failures=$((failures + 1))
else
    before=$failures
    check "$shot"
    (( failures == before )) && echo "ok: headless, $shot"
fi

(( failures == 0 )) || { echo "$failures check(s) failed"; exit 1; }
echo "showcase: all pixel checks passed"
