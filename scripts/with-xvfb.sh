#!/usr/bin/env bash
# Runs a command under a private virtual display (Xvfb), for end-to-end tests.
set -euo pipefail
# -noreset: a test that closes its last window and opens another (a relaunch) must not meet a
# server that is resetting itself in between.
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24 -noreset" "$@"
