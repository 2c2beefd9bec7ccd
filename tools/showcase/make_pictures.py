#!/usr/bin/env python3
"""Makes the showcase scene's test pictures (assets/resources/Showcase/) and their side files.

The pictures are flat colours on purpose: the end-to-end test reads screenshot pixels and needs
colours that only a correct drawing puts in a given place.

    /usr/bin/python3 tools/showcase/make_pictures.py
"""
import json
import struct
import zlib
from pathlib import Path

import numpy as np

OUT = Path(__file__).resolve().parents[2] / "assets" / "resources" / "Showcase"

RED = (255, 0, 0, 255)
BLUE = (0, 0, 255, 255)
YELLOW = (255, 255, 0, 255)
TEAL = (0, 96, 96, 255)
WHITE = (255, 255, 255, 255)
DARK = (24, 24, 24, 255)
CLEAR = (0, 0, 0, 0)


def write_png(path, rgba):
    """rgba: uint8 array of shape (height, width, 4)."""
    h, w, _ = rgba.shape
    raw = b"".join(b"\x00" + rgba[y].tobytes() for y in range(h))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def canvas(w, h, colour):
    a = np.zeros((h, w, 4), dtype=np.uint8)
    a[:, :] = colour
    return a


def side(name, **fields):
    (OUT / f"{name}.json").write_text(json.dumps(fields, indent=1) + "\n")


def arrow():
    # Red on the left, blue on the right, a white arrowhead pointing right: a mirrored copy shows
    # blue on the left.
    a = canvas(128, 64, RED)
    a[:, 64:] = BLUE
    for y in range(64):
        reach = 32 - abs(y - 32)
        if reach > 0:
            a[y, 88:88 + reach] = WHITE
    a[0, :] = a[-1, :] = DARK
    a[:, 0] = a[:, -1] = DARK
    write_png(OUT / "arrow.png", a)
    side("arrow", pixelsPerUnit=150, pivot=[0.5, 0.5])


def sliced_panel():
    # A 16-pixel yellow border around a teal middle: stretched right, the border stays 16 pixels.
    a = canvas(64, 64, YELLOW)
    a[16:48, 16:48] = TEAL
    write_png(OUT / "sliced_panel.png", a)
    side("sliced_panel", pixelsPerUnit=150, pivot=[0.5, 0.5], border=[16, 16, 16, 16])


def square():
    write_png(OUT / "square.png", canvas(64, 64, WHITE))
    side("square", pixelsPerUnit=150, pivot=[0.5, 0.5])


def disc():
    # A white disc on transparency: radial fills, the joystick, the slider's knob.
    n = 96
    y, x = np.mgrid[0:n, 0:n]
    d = np.hypot(x - (n - 1) / 2, y - (n - 1) / 2)
    a = canvas(n, n, CLEAR)
    a[d <= n / 2 - 1] = WHITE
    write_png(OUT / "disc.png", a)
    side("disc", pixelsPerUnit=150, pivot=[0.5, 0.5])


def ring():
    n = 192
    y, x = np.mgrid[0:n, 0:n]
    d = np.hypot(x - (n - 1) / 2, y - (n - 1) / 2)
    a = canvas(n, n, CLEAR)
    a[(d <= n / 2 - 1) & (d >= n / 2 - 9)] = WHITE
    a[d < n / 2 - 9] = (255, 255, 255, 64)
    write_png(OUT / "ring.png", a)
    side("ring", pixelsPerUnit=150, pivot=[0.5, 0.5])


def sheet():
    # Four numbered frames in one sheet, for frame lookups by name.
    a = canvas(128, 32, CLEAR)
    colours = [(230, 60, 60, 255), (60, 200, 60, 255), (60, 90, 230, 255), (230, 200, 40, 255)]
    for i, c in enumerate(colours):
        a[4:28, i * 32 + 4:i * 32 + 28] = c
    write_png(OUT / "frames.png", a)
    side("frames", pixelsPerUnit=150, pivot=[0.5, 0.5],
         frames=[{"name": f"frame_{i}", "rect": [i * 32, 0, 32, 32]} for i in range(4)])


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    arrow()
    sliced_panel()
    square()
    disc()
    ring()
    sheet()
    print("wrote", ", ".join(sorted(p.name for p in OUT.iterdir())))
