"""Three painted backdrops, 1280x720 tiles that repeat side by side without a seam.

The camera sees world y from -2.4 to 2.4 at 150 pixels per unit, so pixel row = 360 - 150 y.
The walkable band (y from -2.1 to -0.5) is rows 435 to 675: it is drawn as ground, with the
horizon a little above it. Every element is drawn three times (x - W, x, x + W) so that what leaves
one edge comes back on the other, and blurs wrap round horizontally.
"""
import math
import os

import cairo
import numpy as np

from . import img

W, H = 1280, 720
HORIZON = 410
BAND_TOP, BAND_BOTTOM = 435, 675


def ridge(c, base, amp, harmonics, seed, rgb, a=1.0):
    """A mountain line made of whole-period sines, so it wraps exactly."""
    rng = np.random.default_rng(seed)
    terms = [(k, rng.uniform(0, 2 * math.pi), amp * rng.uniform(0.4, 1.0) / (1 + 0.35 * k)) for k in harmonics]
    c.move_to(0, H)
    for x in range(0, W + 1, 4):
        y = base - sum(A * (0.5 + 0.5 * math.sin(2 * math.pi * k * x / W + ph)) for k, ph, A in terms)
        c.line_to(x, y)
    c.line_to(W, H)
    c.close_path()
    c.set_source_rgba(*rgb, a)
    c.fill()


def vgrad(c, stops, y0=0, y1=H):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, rgb in stops:
        g.add_color_stop_rgb(t, *img.hexrgb(rgb))
    c.set_source(g)
    c.rectangle(0, y0, W, y1 - y0)
    c.fill()


def wrap_blur(arr, r):
    big = np.concatenate([arr, arr, arr], axis=1)
    return img.blur(big, r)[:, W:2 * W]


def layer(draw, blur=0):
    s = img.surface(W, H)
    c = cairo.Context(s)
    draw(c)
    a = img.to_array(s)
    return wrap_blur(a, blur) if blur else a


def tripled(fn):
    """Draws fn(c, dx) at dx = -W, 0, W."""
    def draw(c):
        for dx in (-W, 0, W):
            fn(c, dx)
    return draw


def ground(c, top_rgb, bottom_rgb, line_rgb, seed):
    g = cairo.LinearGradient(0, HORIZON, 0, H)
    g.add_color_stop_rgb(0, *img.hexrgb(top_rgb))
    g.add_color_stop_rgb(1, *img.hexrgb(bottom_rgb))
    c.set_source(g)
    c.rectangle(0, HORIZON, W, H - HORIZON)
    c.fill()
    # painted strokes across the ground, denser towards the viewer
    rng = np.random.default_rng(seed)
    lr = img.hexrgb(line_rgb)
    for _ in range(90):
        y = HORIZON + (H - HORIZON) * rng.uniform(0, 1) ** 0.8
        x = rng.uniform(0, W)
        ln = rng.uniform(40, 220) * (y - HORIZON + 40) / 200.0
        for dx in (-W, 0, W):
            c.move_to(x + dx, y)
            c.line_to(x + dx + ln, y + rng.uniform(-2, 2))
        c.set_source_rgba(*lr, rng.uniform(0.08, 0.2))
        c.set_line_width(rng.uniform(1.5, 4) * (y - HORIZON + 40) / 200.0)
        c.stroke()
    # the band's back and front edges as soft lines of stones/grass
    for y, a in ((BAND_TOP - 6, 0.35), (BAND_BOTTOM + 14, 0.25)):
        c.move_to(0, y)
        for x in range(0, W + 1, 8):
            c.line_to(x, y + 3 * math.sin(2 * math.pi * 5 * x / W) + 2 * math.sin(2 * math.pi * 13 * x / W))
        c.set_source_rgba(*lr, a)
        c.set_line_width(3)
        c.stroke()


def bamboo(c, dx, rng_seed, rgb):
    rng = np.random.default_rng(rng_seed)
    for k in range(14):
        # clumps left and right, leaving the sun's gap in the middle of the tile
        x = (rng.uniform(-380, 380) + (0 if k % 2 else W / 2 + W / 2)) % W + dx
        if abs(x - dx - W / 2) < 130:
            x += 260
        top = rng.uniform(-40, 140)
        wdt = rng.uniform(9, 18)
        lean = rng.uniform(-25, 25)
        c.move_to(x - wdt / 2, HORIZON + 20)
        c.curve_to(x - wdt / 2, 300, x + lean * 0.5 - wdt / 2, 150, x + lean - wdt / 3, top)
        c.line_to(x + lean + wdt / 3, top)
        c.curve_to(x + lean * 0.5 + wdt / 2, 150, x + wdt / 2, 300, x + wdt / 2, HORIZON + 20)
        c.close_path()
        c.set_source_rgba(*rgb, 1)
        c.fill()
        for k in range(int(rng.integers(3, 7))):
            y = rng.uniform(top + 20, HORIZON - 30)
            u = (y - top) / (HORIZON - top)
            bx = x + lean * (1 - u)
            side = 1 if rng.uniform() > 0.5 else -1
            for j in range(3):
                c.move_to(bx, y)
                c.curve_to(bx + side * 20, y - 8 + j * 6, bx + side * 45, y - 2 + j * 9, bx + side * 60, y + 8 + j * 12)
                c.curve_to(bx + side * 40, y + 4 + j * 9, bx + side * 20, y + 4 + j * 6, bx, y + 3)
                c.fill()
        # nodes
        for k in range(6):
            y = top + (HORIZON - top) * (k + 1) / 7.0
            u = (y - top) / (HORIZON - top)
            bx = x + lean * (1 - u)
            c.set_source_rgba(*img.mix(rgb, (1, 1, 1), 0.12), 1)
            c.rectangle(bx - wdt / 2, y, wdt, 2)
            c.fill()
            c.set_source_rgba(*rgb, 1)


def pagoda(c, x, base, scale, rgb, lit=None):
    c.set_source_rgba(*rgb, 1)
    w0 = 120 * scale
    y = base
    for k in range(4):
        w = w0 * (1 - 0.16 * k)
        h = 42 * scale
        c.rectangle(x - w * 0.32, y - h, w * 0.64, h)
        c.fill()
        # curved roof
        c.move_to(x - w * 0.62, y - h + 4 * scale)
        c.curve_to(x - w * 0.4, y - h - 4 * scale, x - w * 0.2, y - h - 14 * scale, x, y - h - 22 * scale)
        c.curve_to(x + w * 0.2, y - h - 14 * scale, x + w * 0.4, y - h - 4 * scale, x + w * 0.62, y - h + 4 * scale)
        c.close_path()
        c.fill()
        if lit:
            c.set_source_rgba(*lit, 0.8)
            c.rectangle(x - w * 0.1, y - h * 0.7, w * 0.2, h * 0.4)
            c.fill()
            c.set_source_rgba(*rgb, 1)
        y -= h + 18 * scale
    c.move_to(x - 3 * scale, y)
    c.line_to(x, y - 50 * scale)
    c.line_to(x + 3 * scale, y)
    c.fill()


def torii(c, x, base, scale, rgb):
    c.set_source_rgba(*rgb, 1)
    h = 230 * scale
    for sx in (-1, 1):
        c.rectangle(x + sx * 70 * scale - 8 * scale, base - h, 16 * scale, h)
        c.fill()
    c.move_to(x - 120 * scale, base - h - 10 * scale)
    c.curve_to(x - 40 * scale, base - h + 2 * scale, x + 40 * scale, base - h + 2 * scale, x + 120 * scale,
               base - h - 10 * scale)
    c.line_to(x + 110 * scale, base - h + 18 * scale)
    c.line_to(x - 110 * scale, base - h + 18 * scale)
    c.close_path()
    c.fill()
    c.rectangle(x - 90 * scale, base - h + 50 * scale, 180 * scale, 12 * scale)
    c.fill()


def glow_disc(c, x, y, r, rgb, a=1.0):
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, *rgb, a)
    g.add_color_stop_rgba(0.25, *rgb, a * 0.9)
    g.add_color_stop_rgba(0.3, *rgb, a * 0.35)
    g.add_color_stop_rgba(1, *rgb, 0)
    c.set_source(g)
    c.arc(x, y, r, 0, 2 * math.pi)
    c.fill()


def tufts(c, rgb, seed, y0=706):
    """Grass and stones along the bottom edge, in front of the band (darkest values of the picture)."""
    rng = np.random.default_rng(seed)
    items = [(rng.uniform(0, W), rng.uniform(0.6, 1.4), rng.uniform()) for _ in range(40)]
    c.set_source_rgba(*rgb, 1)
    for dx in (-W, 0, W):
        c.move_to(dx, H)
        for x in range(0, W + 1, 16):
            c.line_to(dx + x, y0 + 4 * math.sin(2 * math.pi * 7 * x / W))
        c.line_to(dx + W, H)
        c.close_path()
        c.fill()
        for x, k, kind in items:
            if kind < 0.3:
                c.save()
                c.translate(dx + x, y0 + 4)
                c.scale(26 * k, 12 * k)
                c.arc(0, 0, 1, math.pi, 2 * math.pi)
                c.restore()
                c.fill()
            else:
                for j in range(5):
                    a = (j - 2) * 0.28
                    c.move_to(dx + x - 4 + j * 2, y0 + 6)
                    c.curve_to(dx + x + math.sin(a) * 14 * k, y0 - 10 * k, dx + x + math.sin(a) * 24 * k,
                               y0 - 22 * k, dx + x + math.sin(a) * 34 * k, y0 - 30 * k)
                    c.line_to(dx + x + 2 + j * 2, y0 + 6)
                    c.close_path()
                    c.fill()


def paving(c, rgb, a=0.18):
    """Rows of flagstones on the band: joints closer together towards the horizon."""
    c.set_source_rgba(*rgb, a)
    c.set_line_width(1.5)
    y, k = BAND_TOP + 6, 0
    while y < H:
        step = 14 + (y - HORIZON) * 0.16
        y2 = y + step
        c.move_to(0, y)
        c.line_to(W, y)
        c.stroke()
        n = 16 if y < 520 else (10 if y < 620 else 8)
        for j in range(n):
            x = (j + 0.5 * (k % 2)) * W / n
            c.move_to(x, y)
            c.line_to(x, min(H, y2))
            c.stroke()
        y, k = y2, k + 1


def sheen(c, y, h, rgb, a):
    """A soft horizontal glow on the ground (light from the sky or fires)."""
    g = cairo.LinearGradient(0, y - h, 0, y + h)
    g.add_color_stop_rgba(0, *rgb, 0)
    g.add_color_stop_rgba(0.5, *rgb, a)
    g.add_color_stop_rgba(1, *rgb, 0)
    c.set_source(g)
    c.rectangle(0, y - h, W, 2 * h)
    c.fill()


def compose(layers):
    out = np.zeros((H, W, 4), np.float32)
    for lay in layers:
        out = img.over(out, lay)
    return out


def dusk():
    """Levels 0-1: a bamboo valley at dusk."""
    sky = layer(lambda c: vgrad(c, [(0, "#2a2150"), (0.35, "#7a3b6a"), (0.55, "#e0785a"), (0.62, "#f4b070"),
                                    (1, "#f4b070")]))
    sun = layer(tripled(lambda c, dx: glow_disc(c, 660 + dx, 250, 260, img.hexrgb("#ffe0a0"), 0.95)))
    far = layer(lambda c: ridge(c, 380, 110, [1, 2, 3, 5], 1, img.hexrgb("#a45a78"), 0.75), 2)
    mid = layer(lambda c: ridge(c, 400, 90, [2, 3, 4, 7], 2, img.hexrgb("#5c2f55"), 0.95), 1)
    mist = layer(lambda c: ridge(c, 420, 30, [3, 6], 3, img.hexrgb("#f0a080"), 0.35), 12)
    back_bamboo = layer(tripled(lambda c, dx: bamboo(c, dx, 4, img.hexrgb("#3a2040"))), 1)
    gr = layer(lambda c: (ground(c, "#5a3040", "#24141f", "#e0a080", 5), sheen(c, HORIZON + 30, 40,
                                                                                img.hexrgb("#f4b070"), 0.25)))
    front = layer(lambda c: tufts(c, img.hexrgb("#140a12"), 6), 0.5)
    return compose([sky, sun, far, mid, mist, back_bamboo, gr, front])


def night():
    """Levels 2-3: a temple courtyard under the moon."""
    def stars(c):
        rng = np.random.default_rng(11)
        for _ in range(160):
            x, y = rng.uniform(0, W), rng.uniform(0, 330) ** 1.0
            c.arc(x, y, rng.uniform(0.6, 1.8), 0, 2 * math.pi)
            c.set_source_rgba(1, 1, 1, rng.uniform(0.3, 0.9))
            c.fill()
    sky = layer(lambda c: vgrad(c, [(0, "#070b1e"), (0.4, "#14234a"), (0.6, "#2a4a78"), (1, "#2a4a78")]))
    st = layer(stars)
    moon = layer(tripled(lambda c, dx: glow_disc(c, 330 + dx, 170, 170, img.hexrgb("#dfeaff"), 1.0)))
    far = layer(lambda c: ridge(c, 380, 110, [1, 2, 4], 12, img.hexrgb("#243a66"), 0.9), 2)
    temples = layer(tripled(lambda c, dx: (pagoda(c, 200 + dx, 420, 1.0, img.hexrgb("#101a36"),
                                                  img.hexrgb("#ffb05a")),
                                           pagoda(c, 760 + dx, 425, 0.7, img.hexrgb("#14203e"),
                                                  img.hexrgb("#ffb05a")),
                                           pagoda(c, 1090 + dx, 422, 0.85, img.hexrgb("#101a36")))), 1)
    mist = layer(lambda c: ridge(c, 430, 40, [2, 5], 13, img.hexrgb("#8fb0e0"), 0.35), 14)
    gr = layer(lambda c: (ground(c, "#34446a", "#141a2c", "#9ab8ff", 14), paving(c, img.hexrgb("#0c1226"), 0.35),
                          sheen(c, HORIZON + 25, 35, img.hexrgb("#8fb0e0"), 0.2)))
    front = layer(lambda c: tufts(c, img.hexrgb("#080c18"), 15), 0.5)

    def lanterns(c):
        for dx in (-W, 0, W):
            for x in (80, 520, 980):
                c.set_source_rgba(*img.hexrgb("#0c1226"), 1)
                c.rectangle(x + dx - 6, 330, 12, 95)
                c.fill()
                c.rectangle(x + dx - 18, 318, 36, 28)
                c.fill()
                glow_disc(c, x + dx, 332, 60, img.hexrgb("#ffb05a"), 0.8)
    lamps = layer(lanterns)
    return compose([sky, st, moon, far, temples, mist, lamps, gr, front])


def storm():
    """Level 4 and above: burning ruins under a red storm."""
    sky = layer(lambda c: vgrad(c, [(0, "#12060a"), (0.35, "#3a0c14"), (0.58, "#a02a1c"), (1, "#d8542a")]))
    clouds = layer(lambda c: [ridge(c, 120 + 60 * k, 70, [2, 3, 5, 8], 20 + k,
                                    img.hexrgb(["#2a0a12", "#4a1218", "#6a1c1c"][k]), 0.55) for k in range(3)], 10)
    far = layer(lambda c: ridge(c, 390, 100, [1, 3, 4], 22, img.hexrgb("#4a1416"), 0.95), 2)
    gates = layer(tripled(lambda c, dx: (torii(c, 300 + dx, 425, 1.0, img.hexrgb("#1c0a0e")),
                                         torii(c, 950 + dx, 420, 0.6, img.hexrgb("#2a0e12")))), 1)

    def embers(c):
        rng = np.random.default_rng(23)
        for _ in range(120):
            x, y = rng.uniform(0, W), rng.uniform(60, 430)
            for dx in (-W, 0, W):
                c.arc(x + dx, y, rng.uniform(1, 2.8), 0, 2 * math.pi)
            c.set_source_rgba(1.0, rng.uniform(0.5, 0.8), 0.3, rng.uniform(0.4, 1))
            c.fill()
    em = layer(embers)
    haze = layer(lambda c: ridge(c, 430, 40, [3, 7], 24, img.hexrgb("#ff7a3a"), 0.3), 14)
    gr = layer(lambda c: (ground(c, "#4a2018", "#1a0c0e", "#ff8a4a", 25),
                          sheen(c, HORIZON + 20, 40, img.hexrgb("#ff7a3a"), 0.3)))
    front = layer(lambda c: tufts(c, img.hexrgb("#0c0506"), 27), 0.5)

    def cracks(c):
        rng = np.random.default_rng(26)
        for _ in range(14):
            x, y = rng.uniform(0, W), rng.uniform(BAND_TOP + 20, H - 20)
            pts = [(x, y)]
            for k in range(5):
                pts.append((pts[-1][0] + rng.uniform(15, 45), pts[-1][1] + rng.uniform(-8, 8)))
            for dx in (-W, 0, W):
                c.move_to(pts[0][0] + dx, pts[0][1])
                for q in pts[1:]:
                    c.line_to(q[0] + dx, q[1])
            c.set_source_rgba(1.0, 0.45, 0.15, 0.55)
            c.set_line_width(2.5)
            c.stroke()
    cr = layer(cracks)
    crg = wrap_blur(cr, 4)
    return compose([sky, clouds, far, gates, em, haze, gr, img.add(cr, crg, 1.0), front])


def bake(res_root):
    out = os.path.join(res_root, "Sprites", "Background")
    os.makedirs(out, exist_ok=True)
    for k, fn in enumerate((dusk, night, storm)):
        arr = fn()
        arr[..., 3] = 1.0
        surf = img.from_array(arr)
        rgb = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
        c = cairo.Context(rgb)
        c.set_source_surface(surf, 0, 0)
        c.paint()
        rgb.write_to_png(os.path.join(out, "bg%d.png" % k))
        with open(os.path.join(out, "bg%d.json" % k), "w") as fh:
            fh.write('{\n "pixelsPerUnit": 150,\n "pivot": [0.5, 0.5]\n}\n')
