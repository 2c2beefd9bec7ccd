#!/usr/bin/python3
"""Checks the baked art: sheets and side files agree, every clip's frames exist, hit and effect
indices lie inside their clips, every line of tests/data/required-assets/art.txt resolves, and the
pictures stay within the size budget. Exits non-zero with a message per fault."""
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "resources")
BUDGET = 25 * 1024 * 1024


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def main():
    faults = []
    frames_of = {}
    total = 0
    for base, _, files in os.walk(os.path.join(RES, "Sprites")):
        for f in sorted(files):
            path = os.path.join(base, f)
            total += os.path.getsize(path)
            if not f.endswith(".png"):
                continue
            rel = os.path.relpath(path, RES)[:-4]
            w, h = png_size(path)
            if w > 4096 or h > 4096:
                faults.append("%s is %dx%d, over 4096" % (rel, w, h))
            side = path[:-4] + ".json"
            if not os.path.exists(side):
                continue
            meta = json.load(open(side))
            names = set()
            for fr in meta.get("frames", []):
                x, y, fw, fh = fr["rect"]
                if x < 0 or y < 0 or x + fw > w or y + fh > h or fw <= 0 or fh <= 0:
                    faults.append("%s: frame %s lies outside the sheet" % (rel, fr["name"]))
                names.add(fr["name"])
            frames_of[rel] = names
    manifests = 0
    for d in sorted(os.listdir(os.path.join(RES, "Anim"))):
        path = os.path.join(RES, "Anim", d, "clips.json")
        if not os.path.exists(path):
            continue
        manifests += 1
        man = json.load(open(path))
        for name, clip in man["clips"].items():
            sheet = clip.get("sheet", man["sheet"])
            have = frames_of.get(sheet)
            if have is None:
                faults.append("Anim/%s %s: no sheet %s" % (d, name, sheet))
                continue
            for fr in clip["frames"]:
                if fr not in have:
                    faults.append("Anim/%s %s: frame %s not in %s" % (d, name, fr, sheet))
            n = len(clip["frames"])
            for key in ("hits", "effects"):
                for i in clip[key]:
                    if not 0 <= i < n:
                        faults.append("Anim/%s %s: %s index %d outside %d frames" % (d, name, key, i, n))
            if clip["fps"] <= 0:
                faults.append("Anim/%s %s: fps must be positive" % (d, name))
    listing = os.path.join(ROOT, "tests", "data", "required-assets", "art.txt")
    for line in open(listing):
        kind, _, rel = line.strip().partition(" ")
        if kind == "sprite" and not os.path.isfile(os.path.join(RES, rel + ".png")):
            faults.append("art.txt: no picture %s" % rel)
        elif kind == "sprite-folder" and not any(
                f.endswith(".png") for f in os.listdir(os.path.join(RES, rel))):
            faults.append("art.txt: no pictures in %s" % rel)
        elif kind == "text" and not any(os.path.isfile(os.path.join(RES, rel + e)) for e in (".xml", ".json", ".txt")):
            faults.append("art.txt: no text %s" % rel)
    if total > BUDGET:
        faults.append("pictures take %.1f MB, over the %.0f MB budget" % (total / 2 ** 20, BUDGET / 2 ** 20))
    for f in faults:
        print("art check:", f)
    print("art check: %d sheets, %d manifests, %.1f MB of pictures, %d faults" % (
        len(frames_of), manifests, total / 2 ** 20, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
