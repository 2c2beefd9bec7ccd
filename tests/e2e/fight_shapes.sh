#!/usr/bin/env bash
# The fight in windows of a 20:9 phone's and a 4:3 tablet's shape, with the hero walked by the
# arrow keys to the arena's right end and then back to its left end: the scene dump must show the
# hero at each end, and the picture there must show the backdrop right to both of the window's
# sides (a flat fill beyond the backdrop is one colour from top to bottom; the backdrop never is).
#   tests/e2e/fight_shapes.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: fight_shapes.sh path/to/bladeband}
out=${BLADEBAND_E2E_OUT:-$PWD}
work=$(mktemp -d)
trap '[[ -n ${BLADEBAND_E2E_KEEP:-} ]] || rm -rf "$work"' EXIT
failures=0

# The spread of a column of pixels, 0..255: near 0 for a flat fill.
column_spread() { # picture x
    convert "$1" -crop "1x+$2+0" +repage -colorspace Gray -format '%[fx:int(255*standard_deviation)]' info:
}

# After the opening (under two seconds), Right is held for seven seconds, then Left for ten: the hero
# walks the 14 units to the right end in under five and the arena's 16.6 back in under six. The boss
# fights back, so a blow may hold the hero away from an end for a while: a dump and a picture are
# taken every second of each hold's last part, and the end counts as reached at the first of them
# that shows the hero there. The walk is recorded headless first (fixed 1/60 s frames) and played back
# in the window: a window's own frame times follow the machine's load (a busy machine drew a
# 2400x1080 frame in 50 ms, so the boss had three times the fight's seconds to floor the hero before
# the Left hold was over); a replay's frames are the recorded ones, so the window plays the same
# bout every run and only the picture is the window's.
cat >"$work/walk.json" <<'JSON'
[ { "frame": 130, "type": "key", "key": "Right", "frames": 430 },
  { "frame": 565, "type": "key", "key": "Left", "frames": 615 } ]
JSON
right_frames=$(seq -s, 380 60 560)
left_frames=$(seq -s, 880 60 1180)
for size in 2400x1080 1024x768; do
    width=${size%x*}
    prefix="$work/$size"
    if ! "$bin" --headless --level 0 --window "$size" --frames 1185 --seed 1 \
        --data-dir "$work/data-$size-record" --input-script "$work/walk.json" --log-level error \
        --record "$prefix.replay" >/dev/null 2>&1; then
        echo "FAIL: the walk at $size could not be recorded headless"
        failures=$((failures + 1))
        continue
    fi
    # Frames are paced to 60 a second at most, so the run takes at least twenty seconds.
    if ! SDL_RENDER_DRIVER=software "$bin" --replay "$prefix.replay" \
        --data-dir "$work/data-$size" --log-level error \
        --dump-scene "$prefix.json" --at-frame "$right_frames,$left_frames" \
        --screenshot "$prefix.png" --at-frame "$right_frames,$left_frames" >/dev/null 2>&1; then
        echo "FAIL: the fight in a $size window did not run cleanly"
        failures=$((failures + 1))
        continue
    fi
    for end in right left; do
        frames=$([[ $end == right ]] && echo "$right_frames" || echo "$left_frames")
        verdict=$(python3 - "$prefix" "$end" "$frames" <<'PY'
import json, sys
prefix, side, frames = sys.argv[1], sys.argv[2], sys.argv[3].split(",")
seen = []
for frame in frames:
    d = json.load(open(f"{prefix}-{frame}.json"))
    objs = {o["path"]: o for o in d["objects"]}
    hero = objs["Hero"]["position"][0]
    arena = [c for c in objs["Map"]["components"] if c["type"] == "Map"][0]["fields"]
    end = arena["mapEndPos"][0] if side == "right" else arena["mapStartPos"][0]
    # A blow may have thrown the hero a little past the end for a moment: near it is at it.
    if abs(hero - end) < 0.5:
        print("ok", frame)
        sys.exit(0)
    seen.append(f"{hero:.2f}")
print(f"the hero never stood at the end ({end:.2f}): it was at {', '.join(seen)}")
PY
        )
        if [[ $verdict != ok* ]]; then
            echo "FAIL: $size, the $end end: $verdict"
            failures=$((failures + 1))
            continue
        fi
        shot="$prefix-${verdict#ok }.png"
        [[ -f $shot ]] || { echo "FAIL: $size, the $end end: no picture"; failures=$((failures + 1)); continue; }
        for x in 0 $((width - 1)); do
            spread=$(column_spread "$shot" "$x")
            if ((spread < 4)); then
                echo "FAIL: $size, the $end end: column $x is a flat fill (spread $spread)"
                failures=$((failures + 1))
            fi
        done
        cp "$shot" "$out/e2e-fight-shapes-$size-$end.png" 2>/dev/null || true
    done
done
((failures == 0)) || exit 1
echo "ok: at both ends of the arena the backdrop reaches both sides of 20:9 and 4:3 windows"
