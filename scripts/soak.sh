#!/usr/bin/env bash
# The soak: many autoplayed bouts across the six levels in the address+undefined sanitizer build.
# Fails on a crash, a sanitizer report (leaks included), an error in the log, a bout that never ends,
# or a resident memory that keeps growing from bout to bout (more than SOAK_GROWTH_MIB, default 24,
# between the tenth bout of a level and its last: the first bouts warm the caches).
#   scripts/soak.sh           1000 bouts (SOAK_BOUTS), all six levels, one process a level
#   SOAK_BOUTS=60 scripts/soak.sh
# What is left of the bouts on the screen of each process (restarted from the result panel, as a
# person would) plays on in the same process, so leaks and growth across bouts show.
set -euo pipefail
cd "$(dirname "$0")/.."
total=${SOAK_BOUTS:-1000}
growth=${SOAK_GROWTH_MIB:-24}
jobs=${JOBS:-6}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target bladeband >/dev/null
bin=build/asan/bladeband
work=build/asan/soak
rm -rf "$work"
mkdir -p "$work"
per=$(( (total + 5) / 6 ))
# A small quarantine so the resident memory follows what the game holds, not what ASan keeps back.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "soak: $((per * 6)) bouts, $per on each of the six levels, in the sanitizer build"
start=$(date +%s)
pids=()
for level in 0 1 2 3 4 5; do
    # 90 s of game time is about the longest bout; 60 frames a second, and room to spare.
    "$bin" --headless --autoplay --level "$level" --bouts "$per" --seed "$((7000 + level))" \
        --frames $((per * 60 * 200)) --data-dir "$work/data-$level" --log-level info \
        >/dev/null 2>"$work/log-$level" &
    pids+=($!)
done
failed=0
for level in 0 1 2 3 4 5; do
    if ! wait "${pids[$level]}"; then
        echo "FAIL level $level: the process ended badly (exit $?)"
        failed=1
    fi
done
for level in 0 1 2 3 4 5; do
    log="$work/log-$level"
    played=$(grep -c "autoplay: bout" "$log" || true)
    if (( played != per )); then
        echo "FAIL level $level: $played of $per bouts finished"
        failed=1
    fi
    if grep -qE '^\[error\]|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$log"; then
        echo "FAIL level $level: errors in the log:"
        grep -m 5 -E '^\[error\]|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$log" | sed 's/^/    /'
        failed=1
    fi
    read -r first last < <(grep -o 'rss [0-9.]* MiB' "$log" | awk '{r[NR]=$2} END {
        i = NR >= 10 ? 10 : 1; printf "%s %s\n", (NR ? r[i] : 0), (NR ? r[NR] : 0) }')
    wins=$(grep -c "autoplay: bout .* won" "$log" || true)
    echo "level $level: $played bouts, $wins won, resident memory $first MiB at bout 10, $last MiB at the last"
    if awk -v a="$first" -v b="$last" -v g="$growth" 'BEGIN { exit !(b - a > g) }'; then
        echo "FAIL level $level: resident memory grew by more than $growth MiB"
        failed=1
    fi
done
echo "soak: $(( $(date +%s) - start )) s"
exit $failed
