#!/usr/bin/env bash
# Real input through the window: xdotool drags the showcase's joystick thumb with the mouse (pointer 0,
# converted to a bottom-left origin by the back end); the screenshot must show the thumb where the
# mouse went, not at the stick's centre.
#   tests/e2e/showcase_input.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: showcase_input.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
shot="$out/e2e-showcase-drag.png"
rm -f "$shot"
# The software renderer has no vsync: the back end paces it to 60 frames a second, so frame 240 comes
# about four seconds in, well after the drag below.
SDL_RENDER_DRIVER=software "$bin" --scene showcase --frames 300 --screenshot "$shot" --at-frame 240 --data-dir "$data" --seed 1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$data"' EXIT

# The joystick rests at (110, 110) from the lower-left corner: (110, 610) in X's top-left coordinates.
wid=$(e2e_window "$pid")
sleep 0.5
xdotool mousemove --window "$wid" 110 610 mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" 140 610
sleep 0.2
xdotool mousemove --window "$wid" 170 610
wait $pid
xdotool mouseup 1 || true

# The red channel at (x, y).
red() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | sed -E 's/^[^(]*\(([0-9]+).*/\1/'; }
[[ -s $shot ]] || { echo "FAIL: no screenshot"; exit 1; }
moved=$(red 170 610)
centre=$(red 110 610)
if (( moved < 200 || centre > 150 )); then
    echo "FAIL: the thumb did not follow the drag (red at the drag's end $moved, at the centre $centre)"
    exit 1
fi
echo "ok: the joystick thumb followed the mouse to (170, 610)"
