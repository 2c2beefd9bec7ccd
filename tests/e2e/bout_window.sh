#!/usr/bin/env bash
# A bout in a real window: it opens with "Ready", a click on the pause button brings the pause panel,
# a click on its resume button takes it away, and the hero worn down by the test key R ends the bout in
# the lose panel, with nothing unlocked. The window is read from the X server at each step.
#   tests/e2e/bout_window.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: bout_window.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
SDL_RENDER_DRIVER=software "$bin" --level 0 --frames 100000 --data-dir "$data" --seed 1 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$data"' EXIT
wid=$(xdotool search --sync --onlyvisible --name Bladeband | head -n 1)

shot() { import -window "$wid" "$out/e2e-bout-$1.png"; }
# The mean of one channel (r, g or b) over a rectangle w x h at (x, y) of a shot, 0 to 255.
mean() {
    convert "$out/e2e-bout-$1.png" -crop "$4x$5+$2+$3" +repage -format "%[fx:int(255*mean.$6)]" info:
}
fail() { echo "FAIL: $*"; exit 1; }
# What the shot shows. The opening's light "READY" or "GO!" over the middle of the arena; the pause panel's blue
# "PAUSED" banner; the lose panel's red "DEFEAT" banner.
opening() { (( $(mean "$1" 500 250 280 80 g) > 150 )); }
paused() { (( $(mean "$1" 470 185 340 45 b) > $(mean "$1" 470 185 340 45 r) + 60 )); }
lost() { (( $(mean "$1" 440 165 100 25 r) > $(mean "$1" 440 165 100 25 b) + 80 )); }
# Takes shots until `check` holds (or, after "not", fails); the machine may be slow: up to 20 s.
wait_for() {
    local name=$1 negate=0
    shift
    [[ $1 == not ]] && { negate=1; shift; }
    for _ in $(seq 100); do
        shot "$name"
        if "$@" "$name"; then
            [[ $negate == 0 ]] && return 0
        else
            [[ $negate == 1 ]] && return 0
        fi
        sleep 0.2
    done
    return 1
}

wait_for ready opening || fail "no READY at the opening (see e2e-bout-ready.png)"
wait_for running not opening || fail "the opening never ended (see e2e-bout-running.png)"
sleep 0.5
shot running
if paused running; then fail "a pause panel before the pause (see e2e-bout-running.png)"; fi
# The pause button under the countdown, at the top in the middle.
xdotool mousemove --window "$wid" 640 112 click 1
wait_for paused paused || fail "no pause panel after the click (see e2e-bout-paused.png)"
# The panel's resume button.
xdotool mousemove --window "$wid" 470 320 click 1
wait_for resumed not paused || fail "the panel stayed after resume (see e2e-bout-resumed.png)"

# Ten blows of 50 on a hero of 500 HP; the lose panel comes two seconds of game time later.
for _ in $(seq 12); do
    xdotool key --window "$wid" r
    sleep 0.25
done
wait_for lost lost || fail "no lose panel (see e2e-bout-lost.png)"
if [[ -f $data/LevelLock.xml ]] && grep -q 'id="1" unLock="1"' "$data/LevelLock.xml"; then
    fail "a lost bout unlocked level 1"
fi
echo "ok: ready, paused and resumed by clicks, lost to the lose panel"
