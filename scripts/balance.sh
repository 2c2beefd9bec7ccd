#!/usr/bin/env bash
# The balance report: N autoplayed bouts per level, headless, in the release build; per level (and
# its boss) the built-in player's win rate, the median bout time, the median HP the winner had left,
# the grades of the wins and the longest combo the counter showed.
#   scripts/balance.sh            20 bouts a level
#   scripts/balance.sh 100        100 bouts a level
# Each level runs as seeds 1..P (P = BALANCE_JOBS, default 6, in parallel), each playing its share of
# the bouts one after another (restarted from the result panel, as a person would).
#   BALANCE_DIFFICULTY=Easy|Normal|Hard   the player's difficulty setting (default Normal)
#   BALANCE_BIN=build/debug/bladeband     an already built game instead of building the release one
set -euo pipefail
cd "$(dirname "$0")/.."
bouts=${1:-20}
parallel=${BALANCE_JOBS:-6}
jobs=${JOBS:-6}
difficulty=${BALANCE_DIFFICULTY:-Normal}
bin=${BALANCE_BIN:-}
if [[ -z $bin ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target bladeband >/dev/null
    bin=build/release/bladeband
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for level in 0 1 2 3 4 5; do
    per=$(( (bouts + parallel - 1) / parallel ))
    left=$bouts
    for seed in $(seq 1 "$parallel"); do
        n=$(( left < per ? left : per ))
        (( n > 0 )) || break
        left=$(( left - n ))
        mkdir -p "$work/data-$level-$seed"
        printf '<Settings><Setting key="difficulty" value="%s"/></Settings>\n' "$difficulty" \
            >"$work/data-$level-$seed/settings.xml"
        "$bin" --headless --autoplay --level "$level" --bouts "$n" --seed "$((level * 1000 + seed))" \
            --frames 100000000 --data-dir "$work/data-$level-$seed" --log-level info \
            2>"$work/log-$level-$seed" >/dev/null &
    done
    wait
done

cat "$work"/log-* | grep -h "autoplay: bout" > "$work/bouts" || true
python3 - "$work/bouts" "$bouts" <<'PY'
import re, statistics, sys
from collections import Counter, defaultdict
rows = defaultdict(list)
pat = re.compile(r"level (\d+) (won|lost) in ([\d.]+) s, heroHP (-?\d+) bossHP (-?\d+) grade (\S+) combo (\d+)")
for line in open(sys.argv[1]):
    m = pat.search(line)
    if m:
        lvl, res, t, hhp, bhp, grade, combo = m.groups()
        rows[int(lvl)].append((res == "won", float(t), int(hhp), int(bhp), grade, int(combo)))
# The fight scene's boss templates, one a level.
import json
bosses = [t.rsplit("/", 1)[-1] for t in next(
    c["bossTemplates"] for o in json.load(open("assets/resources/Scenes/fight.json"))["objects"]
    for c in o.get("components", []) if "bossTemplates" in c)]
print(f"| level | boss | bouts | hero wins | median bout (s) | median HP left of the winner | grades of the wins | longest combo |")
print("| --- | --- | --- | --- | --- | --- | --- | --- |")
for lvl in sorted(rows):
    r = rows[lvl]
    wins = [x for x in r if x[0]]
    left = [x[2] if x[0] else x[3] for x in r]
    grades = Counter(x[4] for x in wins)
    hist = " ".join(f"{g}:{grades[g]}" for g in "SABCD" if grades[g]) or "-"
    boss = bosses[lvl] if lvl < len(bosses) else "?"
    print(f"| {lvl} | {boss} | {len(r)} | {100 * len(wins) / len(r):.0f}% | {statistics.median(x[1] for x in r):.0f} | "
          f"{statistics.median(left):.0f} | {hist} | {max(x[5] for x in r)} |")
PY
