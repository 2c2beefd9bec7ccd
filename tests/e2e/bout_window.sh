#!/usr/bin/env bash
# A bout in a real window: it opens with "Ready", a click on the pause button brings the pause panel,
# a click on its resume button takes it away, and the hero worn down by the test key R (--debug-keys) ends the bout in
# the lose panel, with nothing unlocked. The window is read from the X server at each step (the
# opening from the game's own pictures of its first frames).
#   tests/e2e/bout_window.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: bout_window.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
# The game's own pictures of its first 80 frames catch the opening however busy the machine is (a
# frame of game time is at most a third of a second, the opening about 1.7 s).
rm -f "$out"/e2e-bout-open-*.png
SDL_RENDER_DRIVER=software "$bin" --level 0 --frames 100000 --data-dir "$data" --seed 1 --debug-keys \
    --screenshot "$out/e2e-bout-open.png" --at-frame "$(seq -s, 2 2 80)" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$data"' EXIT
wid=$(e2e_window "$pid")

shot() { import -window "$wid" "$out/e2e-bout-$1.png"; }
# The mean red, green and blue (0 to 255) over a rectangle w x h at (x, y) of a shot, one per line.
means() {
    convert "$out/e2e-bout-$1.png" -crop "$4x$5+$2+$3" +repage \
        -format "%[fx:int(255*mean.r)]\n%[fx:int(255*mean.g)]\n%[fx:int(255*mean.b)]\n" info:
}
# What the shot shows. The opening's pale "READY" or "GO!" letters over the middle of the arena (the
# sky there is purple: little green); the pause panel's blue "PAUSED" banner; the lose panel's red
# "DEFEAT" banner.
opening() {
    local m
    mapfile -t m < <(means "$1" 500 250 280 80)
    (( m[1] > 150 ))
}
paused() {
    local m
    mapfile -t m < <(means "$1" 470 185 340 45)
    (( m[2] > m[0] + 60 ))
}
lost() {
    local m
    mapfile -t m < <(means "$1" 440 165 100 25)
    (( m[0] > m[2] + 80 ))
}
# Takes shots until `check` holds (or, after "not", fails), for up to 45 s of wall time: the machine
# may be busy with other tests, and the game's time only moves with its frames.
wait_for() {
    local name=$1 negate=0
    shift
    [[ $1 == not ]] && { negate=1; shift; }
    local until=$((SECONDS + 45))
    while (( SECONDS < until )); do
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

until=$((SECONDS + 60))
while [[ ! -f $out/e2e-bout-open-80.png ]] && (( SECONDS < until )); do sleep 0.5; done
seen=""
for f in "$out"/e2e-bout-open-*.png; do
    name=$(basename "$f" .png)
    name=${name#e2e-bout-}
    if opening "$name"; then seen=$name; break; fi
done
[[ -n $seen ]] || fail "no READY or GO! in the first 80 frames (see e2e-bout-open-*.png)"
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

# Blows of 50 from the test key R on a hero of 500 HP until the lose panel shows (two seconds of game
# time after the last one); two presses within one frame count once, so there may be more than ten.
for _ in $(seq 40); do
    xdotool key --window "$wid" r
    sleep 0.3
    shot lost
    lost lost && break
done
wait_for lost lost || fail "no lose panel (see e2e-bout-lost.png)"
if [[ -f $data/LevelLock.xml ]] && grep -q 'id="1" unLock="1"' "$data/LevelLock.xml"; then
    fail "a lost bout unlocked level 1"
fi
echo "ok: ready, paused and resumed by clicks, lost to the lose panel"
