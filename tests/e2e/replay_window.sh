#!/usr/bin/env bash
# A run recorded in a real window (real mouse input, the machine's own uneven frame times) is played
# back headless and in a window: all three dump the same scene at the same frame.
#   tests/e2e/replay_window.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: replay_window.sh path/to/bladeband}
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

SDL_RENDER_DRIVER=software "$bin" --scene showcase --frames 300 --seed 9 --data-dir "$work/d1" \
    --record "$work/rec.json" --dump-scene "$work/live.json" --at-frame 300 --log-level warning &
pid=$!
# Drag the joystick thumb (it rests at (110, 610) in X's top-left coordinates) while it records.
wid=$(e2e_window "$pid")
sleep 0.5
xdotool mousemove --window "$wid" 110 610 mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" 150 600
sleep 0.2
xdotool mousemove --window "$wid" 180 630 mouseup 1
wait $pid

"$bin" --headless --replay "$work/rec.json" --data-dir "$work/d2" --dump-scene "$work/headless.json" \
    --at-frame 300 --log-level warning
SDL_RENDER_DRIVER=software "$bin" --replay "$work/rec.json" --data-dir "$work/d3" \
    --dump-scene "$work/window.json" --at-frame 300 --log-level warning

events=$(grep -o '"pointer[A-Za-z]*"' "$work/rec.json" | wc -l)
(( events > 0 )) || { echo "FAIL: the recording holds no pointer events"; exit 1; }
for d in headless window; do
    if ! cmp -s "$work/live.json" "$work/$d.json"; then
        echo "FAIL: the $d replay dumps another scene than the recorded run"
        diff <(tr ',' '\n' < "$work/live.json") <(tr ',' '\n' < "$work/$d.json") | head -20
        exit 1
    fi
done
echo "ok: $events pointer events recorded in a window replay to the same scene headless and in a window"
