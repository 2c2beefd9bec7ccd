#!/usr/bin/env bash
# Without a display the game says so, suggests --headless and exits with status 1 (no crash).
set -euo pipefail
bin=${1:?usage: no_display.sh path/to/bladeband}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
set +e
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 1 --data-dir "$data" 2>&1 >/dev/null)
status=$?
set -e
if [[ $status -ne 1 ]]; then
    echo "FAIL: exit status $status, expected 1; stderr: $err"
    exit 1
fi
if ! grep -q -- "--headless" <<<"$err"; then
    echo "FAIL: the message does not suggest --headless: $err"
    exit 1
fi
echo "no display: exit 1 with \"$(grep -- --headless <<<"$err")\""
