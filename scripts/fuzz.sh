#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, the "fuzz" preset) and runs each from a seed corpus of the
# shipped files for a set time. Findings (crashing, leaking or hanging inputs) land in
# build/fuzz/findings/<harness>/; a finding kept as a regression case goes to
# tests/data/fuzz-regression/ (see its README), where `make test` replays it.
#   scripts/fuzz.sh                 every harness, FUZZ_TIME seconds each (default 120)
#   scripts/fuzz.sh scene replay    only these harnesses
#   FUZZ_TIME=30 FUZZ_JOBS=3 scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
time_each=${FUZZ_TIME:-120}
parallel=${FUZZ_JOBS:-3}
jobs=${JOBS:-6}

scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzzers

res=assets/resources
out=build/fuzz/run
rm -rf "$out/seeds"
mkdir -p "$out/seeds" "$out/corpus" build/fuzz/findings

# seed NAME FILE...: copies the files into the harness's seed folder (optionally behind a prefix byte).
seed() {
    local name=$1 prefix=$2
    shift 2
    mkdir -p "$out/seeds/$name"
    for f in "$@"; do
        [[ -f $f ]] || continue
        local to="$out/seeds/$name/$(echo "$f" | tr '/' '_')"
        if [[ -n $prefix ]]; then
            { printf "$prefix"; cat "$f"; } > "$to"
        else
            cp "$f" "$to"
        fi
    done
}
mapfile -t all_json < <(find "$res" -name '*.json' -size -200k | sort)
mapfile -t anim_json < <(find "$res/Anim" "$res/Examples/anim" -name '*.json' -size -200k | sort)
mapfile -t side_files < <(for p in $(find "$res" -name '*.png' | sort); do
    [[ -f ${p%.png}.json ]] && echo "${p%.png}.json"; done)
seed json "" "${all_json[@]}"
seed scene "" "$res"/Scenes/*.json
seed template "" $(find "$res/Prefabs" -name '*.json' | sort)
seed animator '\x00' "${anim_json[@]}"
seed animator '\x01' "${anim_json[@]}"
seed animator '\x02' "${anim_json[@]}"
seed sprite "" "${side_files[@]}"
seed png "" $(find "$res" -name '*.png' -size -64k | sort)
seed xml_table "" "$res"/xml/*.xml
seed input_script "" fuzz/seeds/input_script/*.json
seed replay "" fuzz/seeds/replay/*.json
seed json "" fuzz/seeds/json/*.json
# The inputs that once broke a reader are seeds too: the fuzzer starts from what was mended.
reg=tests/data/fuzz-regression
seed json "" "$reg"/json/*
seed scene "" "$reg"/scene/*
seed template "" "$reg"/template/*
seed animator '\x00' "$reg"/anim/*
seed sprite "" "$reg"/sidefile/*
seed xml_table "" "$reg"/xml/*
seed input_script "" "$reg"/script/*
seed replay "" "$reg"/replay/*

# The longest input a harness makes. The readers of whole documents get their deep seeds whole
# (100,000 levels, 200 KB): a shorter cap cut them, and hid a stack overflow in the replay's reader.
max_len() {
    case $1 in
    json | replay) echo 262144 ;;
    *) echo 65536 ;;
    esac
}

dict() {
    case $1 in
    xml_table) echo "-dict=fuzz/xml.dict" ;;
    png) ;;
    *) echo "-dict=fuzz/json.dict" ;;
    esac
}

harnesses=("$@")
if [[ ${#harnesses[@]} -eq 0 ]]; then
    for f in fuzz/*.cpp; do harnesses+=("$(basename "${f%.cpp}")"); done
fi

run_one() {
    local name=$1
    local bin=build/fuzz/fuzz/fuzz_$name
    [[ -x $bin ]] || { echo "no harness $name" >&2; return 2; }
    mkdir -p "$out/corpus/$name" "build/fuzz/findings/$name"
    local log="$out/$name.log"
    # -timeout: a single input slower than this is a hang; -rss_limit_mb: a memory blow-up.
    set +e
    "$bin" $(dict "$name") -max_total_time="$time_each" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$name")" \
        -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name/" \
        "$out/corpus/$name" "$out/seeds/$name" >"$log" 2>&1
    local status=$?
    set -e
    local runs cov
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || echo "?")
    if [[ $status -eq 0 ]]; then
        echo "ok    $name: $runs runs in ${time_each}s, coverage $cov edges"
    else
        echo "FOUND $name: exit $status after $runs runs; see $log and build/fuzz/findings/$name/"
        grep -m 3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/      /'
    fi
    return $status
}

failed=0
pids=()
names=()
for name in "${harnesses[@]}"; do
    run_one "$name" &
    pids+=($!)
    names+=("$name")
    if (( ${#pids[@]} >= parallel )); then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
