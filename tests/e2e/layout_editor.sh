#!/usr/bin/env bash
# The touch layout editor in a real window, then the fight with its layout: from the menu the gear
# opens the settings, "Edit touch layout" shows the controls over the arena, and the attack button is
# dragged to the left and a little up. The settings file must keep the move; a relaunch on the same data
# directory must put the fight's attack button there (left of the dodge button, clear of the others), and taps at the new place must make the hero
# strike (the scene dumps show an attack picture on its body).
#   tests/e2e/layout_editor.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: layout_editor.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
data=$(mktemp -d)
dumps="$data/dumps"
mkdir -p "$dumps"
pid=
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; [[ -n ${BLADEBAND_E2E_KEEP:-} ]] || rm -rf "$data"' EXIT

# Waits for the game's own dump of a frame (the game is paced to at most 60 frames a second).
wait_dump() {
    for _ in $(seq 900); do
        [[ -f "$1" ]] && return 0
        sleep 0.1
    done
    echo "FAIL: no dump $1"
    exit 1
}

# --- the editor, from the menu (X coordinates: top-left origin, the 1280x720 reference) ---
SDL_RENDER_DRIVER=software "$bin" --scene 0 --frames 100000 --seed 1 --data-dir "$data" \
    --dump-scene "$dumps/menu.json" --at-frame 30 --screenshot "$out/e2e-layout-editor.png" --at-frame 400 &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name Bladeband | head -n 1)
wait_dump "$dumps/menu.json"
xdotool mousemove --window "$wid" 1070 80 click 1   # the gear beside the note
sleep 0.5
xdotool mousemove --window "$wid" 640 400 click 1   # "Edit touch layout", the fifth row
sleep 0.5
# The attack button ships 150 units left of and 145 above the lower-right corner.
xdotool mousemove --window "$wid" 1130 575 mousedown 1
for step in $(seq 1 10); do
    xdotool mousemove --window "$wid" $((1130 - 32 * step)) $((575 - 10 * step))
    sleep 0.05
done
xdotool mouseup 1
for _ in $(seq 100); do
    grep -q 'key="layout.btn_attack"' "$data/settings.xml" 2>/dev/null && break
    sleep 0.1
done
kill $pid
wait $pid 2>/dev/null || true
pid=
read -r dx dy < <(python3 - "$data/settings.xml" <<'PY'
import re, sys
m = re.search(r'key="layout.btn_attack" value="([-\d.e]+),([-\d.e]+),', open(sys.argv[1]).read())
if not m:
    sys.exit("FAIL: the settings file does not keep the moved attack button")
print(m.group(1), m.group(2))
PY
)
python3 -c "import sys; dx, dy = float('$dx'), float('$dy'); sys.exit(0 if dx < -200 and dy > 50 else f'FAIL: the attack button moved by ({dx}, {dy}), not left and up')"

# --- the fight on the same data directory ---
frames=$(seq -s, 130 5 520)
SDL_RENDER_DRIVER=software "$bin" --level 0 --frames 530 --seed 1 --data-dir "$data" \
    --dump-scene "$dumps/d.json" --at-frame "$frames" --screenshot "$out/e2e-layout-fight.png" --at-frame 500 &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name Bladeband | head -n 1)
wait_dump "$dumps/d-130.json"   # past the ready-go opening
x=$(python3 -c "print(round(1130 + $dx))")
y=$(python3 -c "print(round(575 - $dy))")
for _ in $(seq 1 15); do
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    sleep 0.18
done
wait $pid
pid=

python3 - "$dumps" "$dx" "$dy" <<'PY'
import glob, json, os, re, sys
dx, dy = float(sys.argv[2]), float(sys.argv[3])
strikes, placed = [], None
for f in sorted(glob.glob(os.path.join(sys.argv[1], "d-*.json"))):
    frame = int(re.search(r"d-(\d+)\.json$", f).group(1))
    objs = {o["path"]: o for o in json.load(open(f))["objects"]}
    body = objs.get("Hero/body")
    button = objs.get("Canvas/UI/ActionButtons/btn_attack")
    if button and placed is None:
        rt = [c for c in button["components"] if c["type"] == "RectTransform"][0]["fields"]
        placed = rt["anchoredPosition"]
    if body:
        sprite = [c for c in body["components"] if c["type"] == "SpriteRenderer"][0]["fields"]["sprite"]
        if "#atk" in sprite:
            strikes.append(frame)
if placed is None:
    sys.exit("FAIL: no dump of the fight's attack button")
want = (-150 + dx, 145 + dy)
if abs(placed[0] - want[0]) > 0.5 or abs(placed[1] - want[1]) > 0.5:
    sys.exit(f"FAIL: the fight put the attack button at {placed}, the layout at {want}")
if not strikes:
    sys.exit("FAIL: taps at the attack button's new place made no strike")
print(f"ok: the attack button moved by ({dx:.0f}, {dy:.0f}), the fight put it there and it struck (frames {strikes[0]}..{strikes[-1]})")
PY
