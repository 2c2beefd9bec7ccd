#!/usr/bin/env bash
# Builds and runs every test: the debug build (unit, integration and end-to-end tests), then the
# address+undefined sanitizer build (unit and integration tests). Set BLADEBAND_NO_SANITIZE=1 to skip
# the second build while iterating.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

if [[ "${BLADEBAND_NO_SANITIZE:-0}" != "1" ]]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"
fi
