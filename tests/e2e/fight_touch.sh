#!/usr/bin/env bash
# The fight of level 0 in a real window, played with the mouse as a finger: a drag on the left half
# of the screen raises the joystick and walks the hero right, then taps on the attack button
# play the combo. The scene dumps must show the hero further right than it started and, in some frame
# after the taps, an attack picture on its body.
#   tests/e2e/fight_touch.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
bin=${1:?usage: fight_touch.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
dumps="$data/dumps"
mkdir -p "$dumps"
shot="$out/e2e-fight-touch.png"
rm -f "$shot"
# A dump every five frames from frame 20 to 710 (a blow's pictures last longer). The software
# renderer is paced to 60 frames a second at most, so the run lasts at least twelve seconds: the
# input below starts at frame 130 and takes about six, so the window outlasts it (a click on a window
# that has closed kills xdotool with BadWindow).
frames=$(seq -s, 20 5 710)
SDL_RENDER_DRIVER=software "$bin" --level 0 --frames 720 --seed 1 --data-dir "$data" \
    --dump-scene "$dumps/d.json" --at-frame "$frames" --screenshot "$shot" --at-frame 700 &
pid=$!
trap 'kill $pid 2>/dev/null || true; [[ -n ${BLADEBAND_E2E_KEEP:-} ]] || rm -rf "$data"' EXIT

wid=$(e2e_window "$pid")
# The ready-go opening holds the fight for under two seconds of game time. Frames are paced to 60 a
# second at most and each advances game time by at least its real length, so once frame 130 is
# dumped the opening is over however slowly this machine draws.
for _ in $(seq 900); do
    [[ -f "$dumps/d-130.json" ]] && break
    sleep 0.1
done
[[ -f "$dumps/d-130.json" ]] || { echo "FAIL: the fight never reached frame 130"; exit 1; }
# The joystick appears where the finger lands on the left half (X coordinates: top-left origin).
xdotool mousemove --window "$wid" 300 450 mousedown 1
sleep 0.1
xdotool mousemove --window "$wid" 340 450
sleep 0.1
xdotool mousemove --window "$wid" 400 450
# Held long enough that a blow of the boss staggering the hero for a moment cannot eat the whole walk.
sleep 1.5
xdotool mouseup 1
sleep 0.3
# The attack button, where the dump shows it. The boss fights back, so a tap may fall while the hero
# reels: tapping on for a few seconds lands a blow.
for i in $(seq 1 15); do
    e2e_click "$wid" "$dumps/d-130.json" Canvas/UI/ActionButtons/btn_attack
    sleep 0.18
done
wait $pid

python3 - "$dumps" <<'PY'
import glob, json, os, re, sys
found = []
for f in glob.glob(os.path.join(sys.argv[1], "d-*.json")):
    frame = int(re.search(r"d-(\d+)\.json$", f).group(1))
    d = json.load(open(f))
    objs = {o["path"]: o for o in d["objects"]}
    hero, body = objs.get("Hero"), objs.get("Hero/body")
    if not hero or not body:
        continue
    sprite = [c for c in body["components"] if c["type"] == "SpriteRenderer"][0]["fields"]["sprite"]
    found.append((frame, hero["position"][0], sprite))
found.sort()
if not found:
    sys.exit("FAIL: no scene dump of the fight")
start = found[0][1]
furthest = max(x for _, x, _ in found)
strikes = [f for f, _, s in found if "#atk" in s]
# The boss fights back and its blows push the hero left, so count only the way walked right.
walked = sum(max(0.0, b[1] - a[1]) for a, b in zip(found, found[1:]))
if walked < 0.5:
    sys.exit(f"FAIL: the hero did not walk (x from {start:.2f}, {walked:.2f} walked right)")
if not strikes:
    sys.exit("FAIL: no frame shows the hero striking after the taps")
for f in found: print(*f) if os.environ.get("BLADEBAND_E2E_KEEP") else None
print(f"ok: the hero walked {walked:.2f} right (x from {start:.2f}, at most {furthest:.2f}) and struck (frames {strikes[0]}..{strikes[-1]})")
PY
