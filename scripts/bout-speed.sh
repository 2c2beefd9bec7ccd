#!/usr/bin/env bash
# How many times faster than real time a fought bout runs headless, start included: the wall time of
# the whole command `bladeband --headless --autoplay --bouts 1 --level L --seed S`, for every level
# and a few seeds, against the bout's length by its countdown. Each run is repeated and the median
# wall time kept (the machine is shared); the runs of one round go level by level, seed by seed, so
# a change in the machine's load spreads over all of them. Each bout's outcome (time, HP left,
# grade, combo) is printed, so two builds can be compared for identical play.
#   scripts/bout-speed.sh                      seeds 1 2 3, 5 rounds, the release build
#   BOUT_SPEED_SEEDS="1 2 3 4" BOUT_SPEED_ROUNDS=9 scripts/bout-speed.sh
#   BOUT_SPEED_BIN=/path/to/bladeband          an already built game instead of building the release one
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${BOUT_SPEED_SEEDS:-1 2 3}
rounds=${BOUT_SPEED_ROUNDS:-5}
jobs=${JOBS:-4}
bin=${BOUT_SPEED_BIN:-}
if [[ -z $bin ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target bladeband >/dev/null
    bin=build/release/bladeband
fi
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$bin" "$rounds" $seeds <<'PY'
import os, re, statistics, subprocess, sys, tempfile, time
binary, rounds, seeds = sys.argv[1], int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
pat = re.compile(r"autoplay: bout 1 level (\d+) (won|lost) in ([\d.]+) s, heroHP (-?\d+) bossHP (-?\d+) grade (\S+) combo (\d+)")
runs = [(level, seed) for level in range(6) for seed in seeds]
walls = {run: [] for run in runs}
outcomes = {}
for _ in range(rounds):
    for level, seed in runs:
        with tempfile.TemporaryDirectory() as data:
            started = time.perf_counter()
            done = subprocess.run([binary, "--headless", "--autoplay", "--bouts", "1", "--level", str(level),
                                   "--seed", str(seed), "--data-dir", data],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            wall = time.perf_counter() - started
        m = pat.search(done.stderr)
        if done.returncode != 0 or not m:
            sys.exit(f"level {level} seed {seed}: no bout played (exit {done.returncode})\n{done.stderr}")
        outcome = m.group(2, 3, 4, 5, 6, 7)
        if outcomes.setdefault((level, seed), outcome) != outcome:
            sys.exit(f"level {level} seed {seed}: the bout played differently in two runs")
        walls[(level, seed)].append(wall)
print("| level | seed | outcome | bout (s) | HP left hero/boss | grade | combo | wall (ms, median) | × real time |")
print("| --- | --- | --- | --- | --- | --- | --- | --- | --- |")
speeds = []
for level, seed in runs:
    result, seconds, hero, boss, grade, combo = outcomes[(level, seed)]
    wall = statistics.median(walls[(level, seed)])
    speed = float(seconds) / wall
    speeds.append(speed)
    print(f"| {level} | {seed} | {result} | {seconds} | {hero}/{boss} | {grade} | {combo} | {wall * 1000:.1f} | {speed:,.0f}× |")
print(f"\n{min(speeds):,.0f}–{max(speeds):,.0f}× real time; ≥ 1000× on {sum(s >= 1000 for s in speeds)} of {len(speeds)}")
PY
