#!/usr/bin/env bash
# Rebakes every generated asset: pictures (tools/art) and, when present, sounds and music
# (tools/audio). Installs the baking tools first if they are missing. Deterministic: running it
# twice gives the same files.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"

"$root/scripts/install-deps.sh" --tools

/usr/bin/python3 "$here/art/bake.py" "$@"
if [[ -f "$here/audio/bake.py" && $# -eq 0 ]]; then
  /usr/bin/python3 "$here/audio/bake.py"
fi
du -sh "$root/assets"
