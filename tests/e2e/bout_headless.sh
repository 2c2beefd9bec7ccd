#!/usr/bin/env bash
# Whole bouts of level 0 without a window. Nobody at the controls: the bout ends in the lose panel and
# no level is unlocked. A player who mashes the attack key and fires the skills now and then through
# the developer's raw keys (--debug-keys: U, I, O every four seconds, past the six-second cooldown;
# standing still, through the pad's cooldowns the boss runs away before it falls) (seed 1) wins: the win panel shows, level 1 is unlocked and level 0 has a grade in the persistent table.
#   tests/e2e/bout_headless.sh path/to/bladeband
set -euo pipefail
bin=${1:?usage: bout_headless.sh path/to/bladeband}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Is the object at this path active in the scene dump?
active() {
    python3 - "$1" "$2" <<'PY'
import json, sys
dump, path = sys.argv[1], sys.argv[2]
for o in json.load(open(dump))["objects"]:
    if o["path"] == path:
        print("yes" if o["activeInHierarchy"] else "no")
        break
else:
    print("missing")
PY
}
# An attribute of a level's row in the persistent table ("none" while the table was never written).
attribute() {
    local table=$1/LevelLock.xml
    [[ -f $table ]] || { echo none; return; }
    python3 - "$table" "$2" "$3" <<'PY'
import sys, xml.etree.ElementTree as ET
table, level, name = sys.argv[1:]
for row in ET.parse(table).getroot().iter("Info"):
    if row.get("id") == level:
        print(row.get(name))
PY
}

# Four minutes and the two seconds before the panel, at 60 frames a second, and some to spare.
frames=15200
mkdir "$work/idle"
"$bin" --headless --level 0 --frames $frames --seed 7 --data-dir "$work/idle" \
    --dump-scene "$work/idle.json" --at-frame $frames >/dev/null 2>"$work/idle.log"
[[ $(active "$work/idle.json" Canvas/UI/Result/Lose) == yes ]] || { echo "FAIL: no lose panel after an unplayed bout"; exit 1; }
[[ $(active "$work/idle.json" Canvas/UI/Result/Win) == no ]] || { echo "FAIL: an unplayed bout shows the win panel"; exit 1; }
unlock=$(attribute "$work/idle" 1 unLock)
[[ $unlock == none || $unlock == 0 ]] || { echo "FAIL: an unplayed bout unlocked level 1 ($unlock)"; exit 1; }
echo "ok: an unplayed bout ends in the lose panel with nothing unlocked"

python3 - "$work/mash.json" <<'PY'
import json, sys
events = []
for f in range(130, 9000, 12):  # the attack key, four presses a second
    events += [{"frame": f, "type": "keyDown", "key": "J"}, {"frame": f + 3, "type": "keyUp", "key": "J"}]
for f in range(200, 9000, 240):  # the three skills every four seconds
    for i, k in enumerate("UIO"):
        events += [{"frame": f + i * 60 + 6, "type": "keyDown", "key": k},
                   {"frame": f + i * 60 + 9, "type": "keyUp", "key": k}]
json.dump(sorted(events, key=lambda e: e["frame"]), open(sys.argv[1], "w"))
PY
mkdir "$work/won"
"$bin" --headless --level 0 --frames 9000 --seed 1 --debug-keys --data-dir "$work/won" --input-script "$work/mash.json" \
    --dump-scene "$work/won.json" --at-frame 9000 >/dev/null 2>"$work/won.log"
[[ $(active "$work/won.json" Canvas/UI/Result/Win) == yes ]] || { echo "FAIL: the played bout shows no win panel"; exit 1; }
[[ $(attribute "$work/won" 1 unLock) == 1 ]] || { echo "FAIL: the win did not unlock level 1"; exit 1; }
grade=$(attribute "$work/won" 0 score)
[[ $grade =~ ^[0-3]$ ]] || { echo "FAIL: the win left level 0 with grade '$grade' (D or none)"; exit 1; }
echo "ok: a won bout unlocks level 1 and stores grade $grade for level 0"
