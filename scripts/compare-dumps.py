#!/usr/bin/env python3
"""Compares two folders of scene dumps (bladeband --dump-scene FILE --at-frame N,N...) file by file.

    scripts/compare-dumps.py FOLDER_A FOLDER_B

Exits 0 when every dump of A has an equal twin in B. Otherwise prints the earliest frame whose dumps
differ with its first differing fields (object path / field: A's value, B's value) and exits 1.
"""
import json
import re
import sys
from pathlib import Path

SHOWN = 12  # differing fields printed for the first frame that differs


def frame_of(path):
    m = re.search(r"-(\d+)\.json$", path.name)
    return int(m.group(1)) if m else 0


def differences(a, b, where, out):
    if len(out) >= SHOWN:
        return
    if type(a) is not type(b):
        out.append((where, a, b))
    elif isinstance(a, dict):
        for key in sorted(a.keys() | b.keys()):
            if key not in a or key not in b:
                out.append((f"{where}/{key}", a.get(key, "(none)"), b.get(key, "(none)")))
            else:
                differences(a[key], b[key], f"{where}/{key}", out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append((f"{where} length", len(a), len(b)))
        for i, (x, y) in enumerate(zip(a, b)):
            differences(x, y, f"{where}/{i}", out)
    elif a != b:
        out.append((where, a, b))


def by_path(dump):
    return {o.get("path", str(i)): o for i, o in enumerate(dump.get("objects", []))}


def main(first, second):
    files = sorted(Path(first).glob("*.json"), key=frame_of)
    if not files:
        print(f"compare-dumps: no dumps in {first}")
        return 1
    for a_file in files:
        b_file = Path(second) / a_file.name
        if not b_file.exists():
            print(f"compare-dumps: {b_file} is missing")
            return 1
        if a_file.read_bytes() == b_file.read_bytes():
            continue
        found = []
        differences(by_path(json.loads(a_file.read_text())), by_path(json.loads(b_file.read_text())), "", found)
        print(f"compare-dumps: frame {frame_of(a_file)} differs first ({a_file.name}):")
        for where, x, y in found or [("(the files' bytes)", "", "")]:
            print(f"  {where}: {x!r} / {y!r}")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
