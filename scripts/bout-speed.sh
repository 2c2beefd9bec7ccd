#!/usr/bin/env bash
# How many times faster than real time a fought bout runs headless, start included: the wall time of
# the whole command `bladeband --headless --autoplay --bouts 1 --level L --seed S`, for every level
# and a few seeds, against the bout's length by its countdown. Each run is repeated and the median
# wall time kept (the machine is shared); the runs of one round go level by level, seed by seed, so
# a change in the machine's load spreads over all of them. Each bout's outcome (time, HP left,
# grade, combo) is printed, so two builds can be compared for identical play. The last column leaves
# out the time `bladeband --version` takes (the dynamic loader binding the shared libraries, their
# initialisers, the exit): what is the game's own.
#   scripts/bout-speed.sh                      seeds 1 2 3, 5 rounds, the release build
#   BOUT_SPEED_SEEDS="1 2 3 4" BOUT_SPEED_ROUNDS=9 scripts/bout-speed.sh
#   BOUT_SPEED_BIN=/path/to/bladeband          an already built game instead of building the release one
#   BOUT_SPEED_BIN=old/bladeband:new/bladeband  two builds, paired: each bout is run by one and then the
#                                              other, round after round; both tables are printed, and
#                                              the run stops if the two play a bout differently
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
binaries, rounds, seeds = sys.argv[1].split(":"), int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
pat = re.compile(r"autoplay: bout 1 level (\d+) (won|lost) in ([\d.]+) s, heroHP (-?\d+) bossHP (-?\d+) grade (\S+) combo (\d+)")
runs = [(level, seed) for level in range(6) for seed in seeds]
walls = {(b, run): [] for b in binaries for run in runs}
# The start before the game's own code runs (the dynamic loader binding the shared libraries, their
# initialisers) and the exit: `--version` does nothing else.
floors = {b: [] for b in binaries}
outcomes = {}
for _ in range(rounds):
    for binary in binaries:
        started = time.perf_counter()
        subprocess.run([binary, "--version"], stdout=subprocess.DEVNULL, check=True)
        floors[binary].append(time.perf_counter() - started)
    for level, seed in runs:
        for binary in binaries:
            with tempfile.TemporaryDirectory() as data:
                started = time.perf_counter()
                done = subprocess.run([binary, "--headless", "--autoplay", "--bouts", "1", "--level", str(level),
                                       "--seed", str(seed), "--data-dir", data],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                wall = time.perf_counter() - started
            m = pat.search(done.stderr)
            if done.returncode != 0 or not m:
                sys.exit(f"{binary}: level {level} seed {seed}: no bout played (exit {done.returncode})\n{done.stderr}")
            outcome = m.group(2, 3, 4, 5, 6, 7)
            if outcomes.setdefault((level, seed), outcome) != outcome:
                sys.exit(f"level {level} seed {seed}: the bout played differently in two runs")
            walls[(binary, (level, seed))].append(wall)
for binary in binaries:
    floor = statistics.median(floors[binary])
    print(f"\n{binary}, median of {rounds}; `--version` takes {floor * 1000:.1f} ms:\n")
    print("| level | seed | outcome | bout (s) | HP left hero/boss | grade | combo | wall (ms, median) | × real time | × past `--version` |")
    print("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |")
    speeds, past = [], []
    for level, seed in runs:
        result, seconds, hero, boss, grade, combo = outcomes[(level, seed)]
        wall = statistics.median(walls[(binary, (level, seed))])
        speed = float(seconds) / wall
        beyond = float(seconds) / max(wall - floor, 1e-6)
        speeds.append(speed)
        past.append(beyond)
        print(f"| {level} | {seed} | {result} | {seconds} | {hero}/{boss} | {grade} | {combo} | {wall * 1000:.1f} | {speed:,.0f}× | {beyond:,.0f}× |")
    print(f"\n{min(speeds):,.0f}–{max(speeds):,.0f}× real time; ≥ 1000× on {sum(s >= 1000 for s in speeds)} of {len(speeds)}"
          f" ({min(past):,.0f}–{max(past):,.0f}× past the time `--version` takes; ≥ 1000× on {sum(s >= 1000 for s in past)})")
PY
