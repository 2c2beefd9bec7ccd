#!/usr/bin/env python3
"""Cuts the hero's eight idle frames out of his fight sheet into a small sheet of their own, for the
menu, which shows only those: Sprites/Hero/hero.png (2056x1808, 14.2 MiB once decoded) ->
Sprites/Hero/hero_idle.png and its side file.

The pixels are copied, not redrawn: the sheet is an 8-bit palette PNG written unfiltered
(tools/art/artlib/img.py), so its rows are cut as they stand and the palette is kept whole. Each
frame keeps a margin of the sheet's own pixels around it, so a renderer sampling linearly at a
frame's edge reads the same neighbours as in the big sheet, and the menu looks the same.

    /usr/bin/python3 tools/anim/make_menu_idle.py      (after tools/art/bake.py hero; deterministic)
"""
import json
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "resources")
SHEET = os.path.join(ROOT, "Sprites", "Hero", "hero")
OUT = os.path.join(ROOT, "Sprites", "Hero", "hero_idle")
FRAMES = ["idle_%02d" % i for i in range(8)]
# Linear sampling reads one texel beyond the edge; two leave room for a renderer's rounding.
MARGIN = 2
# Frames side by side in rows at most this wide.
MAX_WIDTH = 1024


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        tag = data[pos + 4:pos + 8]
        yield tag, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(tag, body):
    return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)


def read_indexed(path):
    """The palette PNG's index rows, its PLTE and tRNS; refuses any other kind of PNG."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s: not a PNG" % path)
    parts = {}
    idat = b""
    for tag, body in chunks(data):
        if tag == b"IDAT":
            idat += body
        else:
            parts[tag] = body
    w, h, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", parts[b"IHDR"])
    if depth != 8 or kind != 3 or interlace != 0:
        sys.exit("%s: expected an 8-bit palette PNG without interlace (the art bakers' kind)" % path)
    raw = zlib.decompress(idat)
    stride = w + 1
    rows = []
    for y in range(h):
        if raw[y * stride] != 0:
            sys.exit("%s: row %d is filtered; rebake it with tools/art/bake.py" % (path, y))
        rows.append(raw[y * stride + 1:(y + 1) * stride])
    return w, h, rows, parts[b"PLTE"], parts.get(b"tRNS", b"")


def main():
    with open(SHEET + ".json") as fh:
        side = json.load(fh)
    w, h, rows, plte, trns = read_indexed(SHEET + ".png")
    by_name = {f["name"]: f for f in side["frames"]}
    missing = [n for n in FRAMES if n not in by_name]
    if missing:
        sys.exit("hero.json has no frames %s" % ", ".join(missing))

    # Shelves, in the frames' order: each cell is the frame and its margin.
    placed, x, y, shelf = [], 0, 0, 0
    for name in FRAMES:
        fx, fy, fw, fh = by_name[name]["rect"]
        if fx < MARGIN or fy < MARGIN or fx + fw + MARGIN > w or fy + fh + MARGIN > h:
            sys.exit("%s lies on the sheet's edge: no margin to copy" % name)
        cw, ch = fw + 2 * MARGIN, fh + 2 * MARGIN
        if x + cw > MAX_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        placed.append((name, x, y))
        x, shelf = x + cw, max(shelf, ch)
    out_w = max(px + by_name[n]["rect"][2] + 2 * MARGIN for n, px, _ in placed)
    out_h = y + shelf

    out = [bytearray(out_w) for _ in range(out_h)]  # index 0: fully transparent in the bakers' palettes
    frames = []
    for name, px, py in placed:
        f = by_name[name]
        fx, fy, fw, fh = f["rect"]
        for r in range(fh + 2 * MARGIN):
            src = rows[fy - MARGIN + r][fx - MARGIN:fx + fw + MARGIN]
            out[py + r][px:px + len(src)] = src
        entry = {"name": name, "rect": [px + MARGIN, py + MARGIN, fw, fh]}
        if "pivot" in f:
            entry["pivot"] = f["pivot"]
        frames.append(entry)

    raw = b"".join(b"\x00" + bytes(r) for r in out)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", out_w, out_h, 8, 3, 0, 0, 0))
           + chunk(b"PLTE", plte) + (chunk(b"tRNS", trns) if trns else b"")
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(OUT + ".png", "wb") as fh:
        fh.write(png)
    meta = {k: v for k, v in side.items() if k != "frames"}
    meta["frames"] = frames
    with open(OUT + ".json", "w") as fh:
        fh.write("{\n")
        for k, v in meta.items():
            if k != "frames":
                fh.write(" %s: %s,\n" % (json.dumps(k), json.dumps(v)))
        fh.write(' "frames": [\n')
        fh.write(",\n".join("  " + json.dumps(e) for e in frames))
        fh.write("\n ]\n}\n")
    print("%s.png: %dx%d, %d frames (the sheet: %dx%d)" % (os.path.relpath(OUT), out_w, out_h, len(frames), w, h))


if __name__ == "__main__":
    main()
