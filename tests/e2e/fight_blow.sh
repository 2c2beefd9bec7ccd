#!/usr/bin/env bash
# A fight played through the window with real pointer input: xdotool drags the joystick (the mouse,
# pointer 0, in the left half of the screen) to walk the hero up to the boss, then clicks the pad's
# attack button. Scene dumps taken along the way must show the hero moved right and struck: a hit
# spark above the boss, or the boss pushed back from where it stood (it has no mind of its own yet).
#   tests/e2e/fight_blow.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: fight_blow.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
dumps=$(mktemp -d)
trap '[[ -n ${pid:-} ]] && kill "$pid" 2>/dev/null; rm -rf "$data" "$dumps"' EXIT

# A dump every 10 frames. The first, at frame 10, comes after the hero has taken its place and before
# any input. The ready-go opening holds the fight for under two seconds of game time; each frame
# advances game time by at least 1/60 s, so once frame 110 is dumped it is over however slowly this
# machine draws, and the input waits for that dump. At 60 frames a second the 420 frames outlast
# the input below; a slower machine only stretches them.
frames=$(seq -s, 10 10 420)
SDL_RENDER_DRIVER=software "$bin" --level 0 --frames 420 --seed 1 --data-dir "$data" \
    --dump-scene "$dumps/fight.json" --at-frame "$frames" \
    --screenshot "$out/e2e-fight-blow.png" --at-frame 420 &
pid=$!

wid=$(e2e_window "$pid")
e2e_wait_file "$dumps/fight-110.json" "$pid"
# Walk right: press in the left half, pull 100 pixels right, hold, let go.
xdotool mousemove --window "$wid" 300 500 mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" 350 500
sleep 0.1
xdotool mousemove --window "$wid" 400 500
sleep 0.45
xdotool mouseup 1
sleep 0.3
# Three taps on the attack button (the pad's large button, lower right).
for _ in 1 2 3; do
    e2e_click "$wid" "$dumps/fight-110.json" Canvas/UI/ActionButtons/btn_attack
    sleep 0.25
done
wait $pid
pid=

python3 - "$dumps" <<'PY'
import glob, json, re, sys
files = sorted(glob.glob(sys.argv[1] + "/fight-*.json"), key=lambda f: int(re.findall(r"-(\d+)\.json$", f)[0]))
if not files:
    sys.exit("FAIL: no scene dumps")
xs, boss, sparks = [], [], 0
for f in files:
    objects = json.load(open(f))["objects"]
    xs.append(next(o for o in objects if o["path"] == "Hero")["position"][0])
    boss.append(next(o for o in objects if o["path"] == "Boss")["position"][0])
    sparks += any(o["name"] == "hit00" and o["path"] == "hit00" and o["activeInHierarchy"] for o in objects)
if max(xs) - xs[0] < 0.5:
    sys.exit(f"FAIL: the hero did not walk right with the joystick (x from {xs[0]:.2f} to at most {max(xs):.2f})")
pushed = max(abs(b - boss[0]) for b in boss)
if sparks == 0 and pushed < 0.1:
    sys.exit("FAIL: no hit spark in any dump and the boss never moved: the taps on attack struck nothing")
print(f"ok: the hero walked from x {xs[0]:.2f} to {max(xs):.2f} and struck ({sparks} dumps show a spark, "
      f"the boss was pushed {pushed:.2f})")
PY
