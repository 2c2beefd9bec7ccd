#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target benches
for b in build/release/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  if [[ $(basename "$b") == bench_startup && -z "${DISPLAY:-}" ]]; then
    # Windowed starts need a display: a private virtual one when there is none.
    scripts/with-xvfb.sh "$b" "$@"
  else
    "$b" "$@"
  fi
done
