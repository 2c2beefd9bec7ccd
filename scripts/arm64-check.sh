#!/usr/bin/env bash
# The game on the phones' processor (make arm64-check; scripts/install-deps.sh --arm64 first):
#   1. Box2D from Debian's sources, for aarch64 without fused multiply-add (build/arm64-tools/box2d);
#   2. the engine, the game and every test program cross-built for aarch64 with warnings as errors
#      (preset arm64, build/arm64, cmake/aarch64-linux-gnu.cmake);
#   3. the unit and integration tests (label unit) run under qemu-aarch64;
#   4. one autoplayed bout of every level, headless, with the same seed on x86-64 (build/debug) and
#      under qemu: the bouts end alike, and the x86-64 bout's replay plays to the same scene dumps,
#      every second and at the last frame, on both.
# Figures (build and test times, the bouts) are printed at the end; docs/android.md keeps them.
#   ARM64_SEED=N   the bouts' seed (default 7)
#   ARM64_EVERY=N  frames between compared dumps (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tools="$root/build/arm64-tools"
jvm="$tools/root/usr/lib/jvm/java-17-openjdk-arm64/lib/server/libjvm.so"
seed=${ARM64_SEED:-7}
every=${ARM64_EVERY:-60}
jobs=${JOBS:-$(nproc)}
fail() { echo "arm64-check: FAILED: $*" >&2; exit 1; }
step() { echo "arm64-check: $*"; }
for f in "$jvm" "$tools/src/box2d/CMakeLists.txt"; do
  [[ -f "$f" ]] || fail "$f is missing; run scripts/install-deps.sh --arm64"
done
command -v qemu-aarch64 >/dev/null || fail "no qemu-aarch64; run scripts/install-deps.sh --arm64"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
seconds() { echo $(($(date +%s) - $1)); }

# --- 1. Box2D ------------------------------------------------------------------------------------
# Debian's arm64 Box2D is built with GCC's default contraction, so its multiplies and adds fuse and
# its bodies drift from the x86-64 ones by a last bit within a second of a bout.
if [[ ! -f "$tools/box2d/lib/cmake/box2d/box2dConfig.cmake" ]]; then
  cmake -S "$tools/src/box2d" -B "$tools/box2d-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-ffp-contract=off -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DCMAKE_INSTALL_PREFIX="$tools/box2d" "${launcher[@]}" >/dev/null
  cmake --build "$tools/box2d-build" -j "$jobs" >/dev/null
  cmake --install "$tools/box2d-build" >/dev/null
fi
fused=$(aarch64-linux-gnu-objdump -d "$tools/box2d/lib/libbox2d.a" | grep -cE '\sfn?m(add|sub)\s' || true)
[[ $fused -eq 0 ]] || fail "Box2D for aarch64 has $fused fused multiply-adds"
step "Box2D built for aarch64 without fused multiply-add"

# --- 2. the cross build -------------------------------------------------------------------------
start=$(date +%s)
cmake --preset arm64 "${launcher[@]}" -DJAVA_JVM_LIBRARY="$jvm" \
  -Dbox2d_DIR="$tools/box2d/lib/cmake/box2d" >/dev/null
cmake --build --preset arm64 -j "$jobs" >"$root/build/arm64/build.log" 2>&1 ||
  { tail -40 "$root/build/arm64/build.log" >&2; fail "the aarch64 build (build/arm64/build.log)"; }
build_time=$(seconds "$start")
file "$root/build/arm64/bladeband" | grep -q 'ARM aarch64' || fail "build/arm64/bladeband is not an aarch64 program"
step "cross-built for aarch64 with warnings as errors in ${build_time} s"

# --- 3. the tests under qemu ----------------------------------------------------------------------
start=$(date +%s)
ctest --preset arm64 -j "$jobs" >"$root/build/arm64/ctest.log" 2>&1 ||
  { grep -E 'tests passed|\(Failed\)|\(Timeout\)|Not Run' "$root/build/arm64/ctest.log" >&2; fail "tests under qemu (build/arm64/ctest.log)"; }
test_time=$(seconds "$start")
summary=$(grep 'tests passed' "$root/build/arm64/ctest.log")
step "under qemu: $summary in ${test_time} s"

# --- 4. the bouts, x86-64 against aarch64 ---------------------------------------------------------
cmake --preset debug "${launcher[@]}" >/dev/null
cmake --build --preset debug -j "$jobs" --target bladeband >/dev/null
x86="$root/build/debug/bladeband"
arm=(qemu-aarch64 "$root/build/arm64/bladeband")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The bout's line without what differs by machine (the memory it took).
bout_line() { sed -n 's/.*\(autoplay: bout .*\) rss .*/\1/p' "$1"; }
for level in 0 1 2 3 4 5; do
  w="$work/$level"
  mkdir -p "$w/x86-data" "$w/arm-data" "$w/x86-replay" "$w/arm-replay" "$w/x86" "$w/arm"
  "$x86" --headless --autoplay --level "$level" --bouts 1 --seed "$seed" --data-dir "$w/x86-data" \
    --record "$w/replay.json" 2>"$w/x86.log" >/dev/null
  start=$(date +%s)
  "${arm[@]}" --headless --autoplay --level "$level" --bouts 1 --seed "$seed" --data-dir "$w/arm-data" \
    2>"$w/arm.log" >/dev/null
  bout_time=$(seconds "$start")
  x86_bout=$(bout_line "$w/x86.log")
  arm_bout=$(bout_line "$w/arm.log")
  [[ -n "$x86_bout" ]] || fail "level $level: the x86-64 bout did not end (see its log)"
  [[ "$x86_bout" == "$arm_bout" ]] || fail "level $level, seed $seed: x86-64 '$x86_bout', aarch64 '${arm_bout:-no end}'"

  frames=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["deltas"]))' "$w/replay.json")
  at=$(python3 -c 'import sys; n, k = int(sys.argv[1]), int(sys.argv[2]); print(",".join(map(str, list(range(k, n, k)) + [n])))' \
    "$frames" "$every")
  "$x86" --headless --replay "$w/replay.json" --data-dir "$w/x86-replay" --dump-scene "$w/x86/d.json" --at-frame "$at" \
    2>/dev/null >/dev/null
  "${arm[@]}" --headless --replay "$w/replay.json" --data-dir "$w/arm-replay" --dump-scene "$w/arm/d.json" --at-frame "$at" \
    2>/dev/null >/dev/null
  dumps=$(ls "$w/x86" | wc -l)
  [[ $dumps -gt 0 && $dumps -eq $(ls "$w/arm" | wc -l) ]] || fail "level $level: the replays wrote $dumps and $(ls "$w/arm" | wc -l) dumps"
  # The first frame whose dump differs, and its first differing fields.
  if ! python3 "$root/scripts/compare-dumps.py" "$w/x86" "$w/arm"; then
    fail "level $level: the x86-64 replay plays differently on aarch64 (above)"
  fi
  step "level $level: '$x86_bout' on both (aarch64 bout ${bout_time} s under qemu); $frames frames replayed to $dumps equal dumps"
  rm -rf "$w"
done
echo "arm64-check: passed (build ${build_time} s, tests ${test_time} s under qemu, seed $seed)"
