#!/usr/bin/env bash
# Whole bouts of level 0 without a window. Nobody at the controls: the bout ends in the lose panel and
# no level is unlocked. A bout the built-in player plays (it wins level 0 every time in the balance
# runs) ends in the win panel, level 1 is unlocked and level 0 has a grade in the persistent table.
# (A blind script that mashed the keys without walking used to play it: whether its bout was won
# hung on the seed, since a boss that runs off to heal on a supply outlasts a player who stands.)
#   tests/e2e/bout_headless.sh path/to/bladeband
set -euo pipefail
. "$(dirname "$0")/lib/common.bash"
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

# The built-in player plays one bout through the same input a person's takes, and the run ends with
# it; a dump every half second, and the last one shows how the bout ended.
mkdir -p "$work/won" "$work/won-dumps"
"$bin" --headless --level 0 --autoplay --bouts 1 --seed 5 --data-dir "$work/won" \
    --dump-scene "$work/won-dumps/d.json" --at-frame "$(seq -s, 30 30 15000)" >/dev/null 2>"$work/won.log"
won=$(e2e_newest_dump "$work/won-dumps" d)
[[ -n $won ]] || { echo "FAIL: the played bout left no dump"; exit 1; }
[[ $(active "$won" Canvas/UI/Result/Win) == yes ]] || { echo "FAIL: the played bout shows no win panel"; exit 1; }
[[ $(attribute "$work/won" 1 unLock) == 1 ]] || { echo "FAIL: the win did not unlock level 1"; exit 1; }
grade=$(attribute "$work/won" 0 score)
[[ $grade =~ ^[0-3]$ ]] || { echo "FAIL: the win left level 0 with grade '$grade' (D or none)"; exit 1; }
echo "ok: a won bout unlocks level 1 and stores grade $grade for level 0"
