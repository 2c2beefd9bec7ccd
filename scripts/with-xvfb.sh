#!/usr/bin/env bash
# Runs a command under a private virtual display (Xvfb), for end-to-end tests.
set -euo pipefail
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" "$@"
