#!/usr/bin/env bash
# Writes the README's pictures with the game itself (--screenshot), so they stay true as the game
# changes: the menu, the disc selection and a fight in a 1280x720 window, and a fight in a 20:9
# phone's shape. Without a display it opens
# a virtual one (Xvfb).
#   scripts/screenshots.sh [path/to/bladeband]        (default: the release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/bladeband}
out=$root/docs/screenshots
if [[ -z ${DISPLAY:-} ]]; then
    exec "$root/scripts/with-xvfb.sh" "$0" "$bin"
fi
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# shot NAME FRAME SIZE OPTIONS...: the window at that frame (60 a second), with a fresh level table.
shot() {
    local name=$1 frame=$2 size=$3
    shift 3
    rm -rf "$data"/*
    SDL_RENDER_DRIVER=software "$bin" --window "$size" --seed 3 --data-dir "$data" --log-level error \
        --frames $((frame + 1)) --screenshot "$out/$name.png" --at-frame "$frame" "$@" 2>/dev/null
    echo "wrote docs/screenshots/$name.png"
}
shot menu 60 1280x720 --scene menu            # the title and buttons, settled
shot selection 90 1280x720 --scene selection  # the disc, the first level at the front with its boss
shot fight 90 1280x720 --level 0              # the first level, as the fighters meet
shot fight-20x9 90 2400x1080 --level 2        # the third level on a 20:9 phone's screen
