#!/usr/bin/env bash
# The front end in a real window (under Xvfb), driven with the mouse and keys by xdotool:
#   1. the back key on the menu quits the game cleanly (status 0);
#   2. boot, click START, swipe the disc one stop and back, start level 0, and the loading screen
#      leads into the fight; then the pause button and the pause menu's menu button lead back
#      through the loading screen to the menu.
# Scene dumps taken every half second tell where the game is.
#   tests/e2e/frontend_loop.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: frontend_loop.sh path/to/bladeband}
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT


# A dump every 30 frames (half a second at the paced 60 frames a second), for two minutes.
frames=7200
at=$(seq -s, 30 30 $frames)

# The newest dump's scene name ("" before the first).
scene_now() {
    local last
    last=$(e2e_newest_dump "$work" dump)
    [[ -n $last ]] || { echo ""; return; }
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["scene"])' "$last" 2>/dev/null || echo ""
}
# wait_scene NAME SECONDS
wait_scene() {
    local i
    for ((i = 0; i < $2 * 4; i++)); do
        [[ $(scene_now) == "$1" ]] && return 0
        sleep 0.25
    done
    fail "the game did not reach the scene \"$1\" (it is at \"$(scene_now)\")"
}
# A reflected field of a component in the newest dump: field PATH TYPE NAME
field() {
    local last
    last=$(e2e_newest_dump "$work" dump)
    python3 - "$last" "$1" "$2" "$3" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
for o in d["objects"]:
    if o["path"] == sys.argv[2]:
        for c in o["components"]:
            if c["type"] == sys.argv[3]:
                print(c["fields"][sys.argv[4]])
PY
}
# expect_field PATH TYPE NAME VALUE WHAT: the field reads VALUE within three seconds (a dump may be
# caught half written, so read again rather than once).
expect_field() {
    local v i
    for ((i = 0; i < 12; i++)); do
        v=$(field "$1" "$2" "$3" 2>/dev/null) || v=
        [[ $v == "$4" ]] && return 0
        sleep 0.25
    done
    fail "$5 ($3 is \"$v\", expected $4)"
}
start_game() {
    rm -f "$work"/dump-*.json
    SDL_RENDER_DRIVER=software "$bin" --window 1280x720 --data-dir "$work/data" --seed 1 --frames $frames \
        --dump-scene "$work/dump.json" --at-frame "$at" >"$work/out.log" 2>&1 &
    pid=$!
    wid=$(e2e_window "$pid")
}

# --- 1. the back key on the menu quits ------------------------------------------------------------
start_game
wait_scene menu 20
sleep 0.5
xdotool key --window "$wid" Escape
for ((i = 0; i < 40; i++)); do kill -0 $pid 2>/dev/null || break; sleep 0.25; done
if kill -0 $pid 2>/dev/null; then fail "the back key on the menu did not quit"; fi
wait $pid || fail "the game quit with status $? after the back key"
pid=
grep -q "the host asked the game to quit" "$work/data/bladeband.log" || fail "the quit did not come through the host's exit call"
echo "ok: the back key on the menu quits cleanly, through the host's exit call"

# --- 2. menu -> selection -> turn the disc -> level 0 -> loading -> fight ----------------------------
start_game
wait_scene menu 20
sleep 0.5
e2e_click "$wid" "$(e2e_newest_dump "$work" dump)" Canvas/Buttons/start
wait_scene selection 10
sleep 1
# Drag the upper half of the disc to the right: one stop clockwise, level 1 (locked) in front.
xdotool mousemove --window "$wid" 860 200 mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" 930 200
sleep 0.1
xdotool mousemove --window "$wid" 1000 200 mouseup 1
expect_field Canvas/Platform Platform currentListIndex 5 "the swipe did not turn the disc"
expect_field Canvas/Platform Platform currentLevelId 1 "the turn did not bring level 1 to the front"
# And back to the left: level 0 in front again.
xdotool mousemove --window "$wid" 1000 200 mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" 930 200
sleep 0.1
xdotool mousemove --window "$wid" 860 200 mouseup 1
expect_field Canvas/Platform Platform currentListIndex 0 "the swipe back did not turn the disc back"
expect_field Canvas/Platform Platform currentLevelId 0 "the turn back did not bring level 0 to the front"
echo "ok: the disc turns one stop each way under a mouse swipe"
# START under the boss preview.
e2e_click "$wid" "$(e2e_newest_dump "$work" dump)" Canvas/start
wait_scene fight 20
echo "ok: start on level 0 led through the loading screen into the fight"
# The pause button once the opening is over, then the panel's menu button once it has slid in.
sleep 4
e2e_click "$wid" "$(e2e_newest_dump "$work" dump)" Canvas/UI/Pause/PauseButton
sleep 1.5
e2e_click "$wid" "$(e2e_newest_dump "$work" dump)" Canvas/UI/Pause/Panel/Menu
wait_scene loading 10
wait_scene menu 20
echo "ok: the pause menu's menu button led back through the loading screen to the menu"
grep -q "loading screen:" "$work/data/bladeband.log" && fail "the loading screen reported trouble"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
pid=
