#!/usr/bin/env python3
"""Writes the placeholder picture of the animator example (Scenes/example_anim): a small spark
sheet of three frames, 24x24 pixels each, under assets/resources/Examples/anim/. The fighter
itself uses the hero's baked sheet. Run from the repository root; the output is committed."""

import json
import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "assets" / "resources" / "Examples" / "anim"
SIZE = 24
FRAMES = 3


def png(width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def spark(frame):
    """A four-pointed star that grows frame by frame, yellow fading to white at its heart."""
    radius = 5 + 3.5 * frame
    out = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = abs(x - c), abs(y - c)
            # A star: small where both offsets are large.
            d = math.sqrt(dx * dy) * 1.6 + max(dx, dy) * 0.45
            a = max(0.0, 1.0 - d / radius)
            core = max(0.0, 1.0 - math.hypot(dx, dy) / (radius * 0.4))
            out += [255, int(210 + 45 * core), int(60 + 195 * core), int(255 * min(1.0, a * 1.8))]
    return out


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    width = SIZE * FRAMES
    sheet = [0] * (width * SIZE * 4)
    for f in range(FRAMES):
        pixels = spark(f)
        for y in range(SIZE):
            for x in range(SIZE):
                src = (y * SIZE + x) * 4
                dst = (y * width + f * SIZE + x) * 4
                sheet[dst:dst + 4] = pixels[src:src + 4]
    (OUT / "spark.png").write_bytes(png(width, SIZE, sheet))
    side = {"pixelsPerUnit": 30, "pivot": [0.5, 0.5],
            "frames": [{"name": f"spark_{f}", "rect": [f * SIZE, 0, SIZE, SIZE]} for f in range(FRAMES)]}
    (OUT / "spark.json").write_text(json.dumps(side, indent=2) + "\n")


if __name__ == "__main__":
    main()
