"""Effects: hit sparks, skill effects, projectiles, the supply, edge arrows and the shadow.

Every effect is light: drawn on a glow layer (blurred) and a core layer (crisp), added together,
so that it reads as additive over any backdrop.
"""
import math
import os

import cairo
import numpy as np

from . import img, contact

WHITE = (1.0, 1.0, 1.0)


class Light:
    """A pair of layers; finish() blurs the glow and adds the crisp core over it."""

    PAD = 60  # room for the glow round the design box, trimmed away afterwards

    def __init__(self, w, h, pad=PAD):
        self.w, self.h, self.pad = w, h, pad
        self.gs, self.cs = img.surface(w + 2 * pad, h + 2 * pad), img.surface(w + 2 * pad, h + 2 * pad)
        self.g, self.c = cairo.Context(self.gs), cairo.Context(self.cs)
        for ctx in (self.g, self.c):
            ctx.translate(pad, pad)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)

    def stroke(self, path_fn, rgb, width, a=1.0, glow_k=3.0, core_mix=0.6):
        for ctx, wdt, col in ((self.g, width * glow_k, rgb), (self.c, width, img.mix(rgb, WHITE, core_mix))):
            path_fn(ctx)
            ctx.set_source_rgba(*col, a)
            ctx.set_line_width(wdt)
            ctx.stroke()

    def fill(self, path_fn, rgb, a=1.0, core_a=None, core_mix=0.5):
        path_fn(self.g)
        self.g.set_source_rgba(*rgb, a)
        self.g.fill()
        if core_a:
            path_fn(self.c)
            self.c.set_source_rgba(*img.mix(rgb, WHITE, core_mix), core_a)
            self.c.fill()

    def finish(self, radius=6):
        g = img.to_array(self.gs)
        c = img.to_array(self.cs)
        return img.add(img.add(img.blur(g, radius), g * 0.45), c)


def _seq(name, n, fn, w, h, pivot=None):
    frames = []
    for i in range(n):
        L = Light(w, h)
        fn(L, i, n)
        arr = L.finish()
        box = img.bbox(arr)
        P = L.pad
        if box and (box[0] <= 0 or box[1] <= 0 or box[2] >= w + 2 * P or box[3] >= h + 2 * P):
            print("warning: %s frame %d touches the canvas edge" % (name, i))
        px, py = pivot or (w / 2.0, h / 2.0)
        frames.append(img.Frame("%s_%02d" % (name, i), arr, (px + P, py + P)))
    return frames


def spark(rgb, seed):
    rng = np.random.default_rng(seed)
    rays = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1.0), rng.uniform(0.6, 1.0)) for _ in range(14)]

    def fn(L, i, n):
        t = (i + 0.6) / float(n)
        cx, cy = L.w / 2, L.h / 2
        fade = 1.0 - t ** 1.5
        # flash and ring
        r = 10 + 70 * t
        L.stroke(lambda c: c.arc(cx, cy, r, 0, 2 * math.pi), rgb, 3 * fade + 0.5, a=fade)
        if i < 2:
            L.fill(lambda c: c.arc(cx, cy, 26 - 8 * i, 0, 2 * math.pi), rgb, 0.9, core_a=1.0, core_mix=0.8)
        # rays flying out, with a long cross slash
        for a, ln, wd in rays:
            r0, r1 = 8 + 60 * t * ln, 30 + 95 * t * ln
            def ray(c, a=a, r0=r0, r1=r1):
                c.move_to(cx + math.cos(a) * r0, cy + math.sin(a) * r0)
                c.line_to(cx + math.cos(a) * r1, cy + math.sin(a) * r1)
            L.stroke(ray, rgb, 2.6 * wd * fade + 0.3, a=fade)
        k = 1 - t
        def cross(c):
            c.move_to(cx - 110 * (0.5 + t), cy + 30 * (0.5 + t))
            c.line_to(cx + 110 * (0.5 + t), cy - 30 * (0.5 + t))
        L.stroke(cross, rgb, 5 * k + 0.2, a=k)
    return fn


def wind(L, i, n):
    """Gusts spiralling upwards: arcs that turn, thin out and fade."""
    rgb = img.hexrgb("#9fe8ff")
    cx, cy = L.w / 2, L.h - 40
    t = i / float(n)
    for k in range(7):
        ph = t * 2 * math.pi * 1.5 + k * 0.9
        rad = 70 + k * 18
        y = cy - 30 - k * 38
        a0 = ph % (2 * math.pi)
        def arc(c, rad=rad, y=y, a0=a0):
            c.save()
            c.translate(cx, y)
            c.scale(1.0, 0.32)
            c.arc(0, 0, rad, a0, a0 + 3.4)
            c.restore()
        fade = (0.5 + 0.5 * math.sin(math.pi * (i + 1) / (n + 1))) * (1 - k * 0.08)
        L.stroke(arc, rgb, 3.4 - k * 0.25, a=fade)
    for k in range(5):
        y = cy - 40 - ((t * 260 + k * 60) % 280)
        x0 = cx - 120 + ((k * 53 + i * 30) % 240)
        L.stroke(lambda c, x0=x0, y=y: (c.move_to(x0, y), c.line_to(x0 + 40, y - 6)), rgb, 1.6, a=0.7)


def fog_layer(seed, w=1400, h=360, rgb=(0.75, 0.85, 1.0)):
    """A soft band of fog: seeded blobs, blurred, fading at the top and bottom."""
    rng = np.random.default_rng(seed)
    s = img.surface(w, h)
    c = cairo.Context(s)
    for _ in range(90):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.3, h * 0.8)
        r = rng.uniform(30, 110)
        g = cairo.RadialGradient(x, y, 0, x, y, r)
        a = rng.uniform(0.15, 0.35)
        g.add_color_stop_rgba(0, *rgb, a)
        g.add_color_stop_rgba(1, *rgb, 0)
        c.set_source(g)
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    arr = img.blur(img.to_array(s), 14)
    xs = np.linspace(0, 1, w)
    edge = np.clip(np.minimum(xs, 1 - xs) * 8, 0, 1).astype(np.float32)
    return arr * edge[None, :, None]


def blade_of_light(L, i, n, rgb=img.hexrgb("#8fd8ff")):
    """A tall blade stabbing down, flashing in and fading."""
    k = [0.4, 1.0, 0.8, 0.4][i]
    cx, top, bot = L.w / 2, 20, L.h - 20
    drop = [60, 0, 0, 0][i]
    def blade(c):
        c.move_to(cx, bot)
        c.line_to(cx - 13, top + 60 - drop)
        c.line_to(cx, top - drop)
        c.line_to(cx + 13, top + 60 - drop)
        c.close_path()
    L.fill(blade, rgb, 0.8 * k, core_a=k, core_mix=0.75)
    L.stroke(lambda c: (c.move_to(cx - 26, top + 70 - drop), c.line_to(cx + 26, top + 70 - drop)), rgb, 3, a=k)
    if i == 1:
        L.fill(lambda c: c.arc(cx, bot - 8, 30, 0, 2 * math.pi), rgb, 0.6, core_a=0.6)


def ground_wave(L, i, n, rgb=img.hexrgb("#ff7a1a")):
    """A crest of fire rolling along the ground to the right."""
    t = i / float(n - 1)
    base = L.h - 20
    x0 = 40
    hgt = 120 + 30 * math.sin(t * math.pi * 2)
    def crest(c, sc=1.0):
        c.move_to(x0, base)
        c.curve_to(x0 + 90, base, x0 + 150, base - hgt * sc, x0 + 200, base - hgt * sc * 0.95)
        c.curve_to(x0 + 235, base - hgt * sc * 0.9, x0 + 250, base - hgt * sc * 0.4, x0 + 262, base)
        c.close_path()
    L.fill(crest, rgb, 0.75, core_a=0.5)
    L.fill(lambda c: crest(c, 0.6), img.mix(rgb, WHITE, 0.3), 0.7, core_a=0.6, core_mix=0.7)
    rng = np.random.default_rng(100 + i)
    for _ in range(14):
        x = rng.uniform(x0, x0 + 260)
        y = base - rng.uniform(0, hgt * 1.1)
        L.stroke(lambda c, x=x, y=y: (c.move_to(x, y), c.line_to(x + 18, y - 10)), rgb, 2.0, a=0.8)
    L.stroke(lambda c: (c.move_to(x0 - 30, base), c.line_to(x0 + 280, base)), rgb, 4, a=0.8)


def chakram(L, i, n, rgb=img.hexrgb("#6dff5a")):
    """A four-bladed throwing star spinning, with a motion streak behind it."""
    cx, cy = L.w * 0.62, L.h / 2
    a0 = i * math.pi / 2 / n
    def star(c):
        for k in range(4):
            a = a0 + k * math.pi / 2
            c.move_to(cx + math.cos(a) * 10, cy + math.sin(a) * 10)
            c.line_to(cx + math.cos(a + 0.25) * 46, cy + math.sin(a + 0.25) * 46)
            c.line_to(cx + math.cos(a + 0.9) * 14, cy + math.sin(a + 0.9) * 14)
        c.close_path()
    L.fill(star, rgb, 0.9, core_a=1.0, core_mix=0.55)
    L.stroke(lambda c: c.arc(cx, cy, 52, a0, a0 + 4.0), rgb, 2.5, a=0.8)
    for k in range(3):
        y = cy - 14 + k * 14
        L.stroke(lambda c, y=y: (c.move_to(cx - 50, y), c.line_to(cx - 150 + k * 20, y)), rgb, 2.2 - k * 0.5,
                 a=0.6)


def shock(L, i, n, rgb=img.hexrgb("#a66bff")):
    """Rings of a ground slam spreading to both sides, with flying rubble."""
    t = (i + 0.6) / float(n)
    cx, base = L.w / 2, L.h - 40
    fade = 1 - t ** 1.3
    for k, (rx, ry) in enumerate(((60 + 440 * t, 14 + 40 * t), (30 + 300 * t, 8 + 26 * t))):
        def ring(c, rx=rx, ry=ry):
            c.save()
            c.translate(cx, base)
            c.scale(rx, ry)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
        L.stroke(ring, rgb, (7 - 3 * k) * fade + 0.5, a=fade)
    rng = np.random.default_rng(300)
    for _ in range(18):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95)
        sp = rng.uniform(120, 300)
        x = cx + math.cos(a) * sp * t * 1.4
        y = min(base, base + math.sin(a) * sp * t * 0.9 + 160 * t * t)
        L.fill(lambda c, x=x, y=y: c.rectangle(x - 4, y - 4, 8, 8), rgb, fade, core_a=fade)
    if i < 2:
        L.fill(lambda c: (c.save(), c.translate(cx, base), c.scale(120, 30), c.arc(0, 0, 1, 0, 6.3), c.restore()),
               rgb, 0.8, core_a=0.8)


def petals(L, i, n, rgb=img.hexrgb("#ff5ad1")):
    """A whirlwind of glowing petals rising in a cone."""
    cx, base = L.w / 2, L.h - 20
    rng = np.random.default_rng(400)
    seeds = [(rng.uniform(0, 2 * math.pi), rng.uniform(0, 1)) for _ in range(46)]
    t = i / float(n)
    for ph, hgt in seeds:
        a = ph + t * 2 * math.pi
        y = base - ((hgt + t * 0.5) % 1.0) * (L.h - 60)
        rad = 40 + (base - y) * 0.45
        x = cx + math.cos(a) * rad
        front = math.sin(a) > 0
        sz = 9 if front else 6
        def petal(c, x=x, y=y, a=a, sz=sz):
            c.save()
            c.translate(x, y)
            c.rotate(a * 2)
            c.scale(sz, sz * 0.45)
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.restore()
        L.fill(petal, rgb, 0.9 if front else 0.5, core_a=0.9 if front else 0.3, core_mix=0.6)
    for k in range(4):
        y = base - 40 - k * 70
        rad = 50 + (base - y) * 0.45
        a0 = t * 2 * math.pi + k
        L.stroke(lambda c, y=y, rad=rad, a0=a0: (c.save(), c.translate(cx, y), c.scale(1, 0.3),
                                                 c.arc(0, 0, rad, a0, a0 + 2.2), c.restore()), rgb, 2, a=0.6)


def pillar(L, i, n, rgb=img.hexrgb("#ffd54a")):
    """A column of golden light bursting from the ground and thinning out."""
    cx, base = L.w / 2, L.h - 30
    grow = min(1.0, (i + 1) / 3.0)
    thin = 1.0 if i < n - 3 else (n - i) / 3.0
    top = base - (L.h - 60) * grow
    w = 50 * thin
    g = L.g
    grad = cairo.LinearGradient(cx - w, 0, cx + w, 0)
    grad.add_color_stop_rgba(0, *rgb, 0)
    grad.add_color_stop_rgba(0.5, *rgb, 0.9)
    grad.add_color_stop_rgba(1, *rgb, 0)
    g.set_source(grad)
    g.rectangle(cx - w, top, 2 * w, base - top)
    g.fill()
    L.fill(lambda c: c.rectangle(cx - w * 0.25, top, w * 0.5, base - top), img.mix(rgb, WHITE, 0.4), 0.8,
           core_a=0.9, core_mix=0.8)
    L.stroke(lambda c: (c.save(), c.translate(cx, base), c.scale(90 * thin + 20, 20),
                        c.arc(0, 0, 1, 0, 6.3), c.restore()), rgb, 4, a=0.9)
    rng = np.random.default_rng(500 + i)
    for _ in range(12):
        x = cx + rng.uniform(-80, 80)
        y = base - rng.uniform(0, base - top)
        L.fill(lambda c, x=x, y=y: c.arc(x, y, 3, 0, 6.3), rgb, 0.9, core_a=1)


def crescent(L, i, n, rgb=img.hexrgb("#ff2a3a")):
    """A crimson crescent of a slash, flying and widening."""
    t = i / float(n - 1)
    cx, cy = L.w / 2, L.h / 2
    r = 100 + 20 * t
    fade = 1 - 0.6 * t
    def moon(c):
        c.arc(cx - 30, cy, r, -1.2, 1.2)
        c.arc_negative(cx - 70 - 20 * t, cy, r * 0.9, 1.0, -1.0)
        c.close_path()
    L.fill(moon, rgb, 0.85 * fade, core_a=0.9 * fade, core_mix=0.5)
    L.stroke(lambda c: c.arc(cx - 30, cy, r, -1.15, 1.15), rgb, 3, a=fade, core_mix=0.8)
    for k in range(3):
        L.stroke(lambda c, k=k: c.arc(cx - 60 - 25 * k, cy, r * (0.95 - 0.08 * k), -0.9, 0.9), rgb, 1.5,
                 a=0.5 * fade)


def rend(L, i, n, rgb=img.hexrgb("#ff2a3a")):
    """The dark swordsman's leaping blow: a split in the ground flaring up."""
    t = (i + 0.6) / float(n)
    base = L.h - 30
    fade = 1 - t ** 2
    for k in range(9):
        x = 40 + k * 50
        hgt = (60 + 100 * math.sin(k * 1.7) ** 2) * min(1, t * 2.5)
        L.fill(lambda c, x=x, hgt=hgt: (c.move_to(x - 14, base), c.line_to(x + 4, base - hgt),
                                        c.line_to(x + 14, base)), rgb, 0.8 * fade, core_a=0.8 * fade)
    L.stroke(lambda c: (c.move_to(20, base), c.line_to(L.w - 20, base)), rgb, 4, a=fade)


def supply(L, i, n, rgb=img.hexrgb("#5dff8a")):
    """A health gourd, gently bobbing and pulsing."""
    cx = L.w / 2
    bob = 6 * math.sin(2 * math.pi * i / n)
    base = L.h - 26 + bob
    pulse = 0.6 + 0.4 * math.sin(2 * math.pi * i / n)
    L.fill(lambda c: c.arc(cx, base - 44, 46, 0, 6.3), rgb, 0.25 * pulse)
    def gourd(c):
        c.arc(cx, base - 30, 26, 0, 6.3)
        c.new_sub_path()
        c.arc(cx, base - 66, 16, 0, 6.3)
    ink = img.hexrgb("#0c0b12")
    gourd(L.c)
    L.c.set_source_rgba(*ink, 1)
    L.c.fill()
    L.stroke(lambda c: (c.move_to(cx - 18, base - 50), c.line_to(cx + 18, base - 50)), rgb, 3)
    L.stroke(gourd, rgb, 2.0, a=1, glow_k=3)
    # a cross on the belly
    L.stroke(lambda c: (c.move_to(cx, base - 42), c.line_to(cx, base - 18), c.move_to(cx - 12, base - 30),
                        c.line_to(cx + 12, base - 30)), rgb, 4, core_mix=0.8)
    L.stroke(lambda c: (c.move_to(cx, base - 82), c.line_to(cx + 6, base - 92)), rgb, 3)


def arrow(w=90, h=90, right=True):
    L = Light(w, h, pad=0)
    rgb = img.hexrgb("#ffe27a")
    def tri(c):
        if right:
            c.move_to(w - 16, h / 2)
            c.line_to(22, 16)
            c.line_to(36, h / 2)
            c.line_to(22, h - 16)
        else:
            c.move_to(16, h / 2)
            c.line_to(w - 22, 16)
            c.line_to(w - 36, h / 2)
            c.line_to(w - 22, h - 16)
        c.close_path()
    L.fill(tri, rgb, 0.9, core_a=1.0, core_mix=0.4)
    return L.finish(4)


def shadow(w=180, h=50):
    s = img.surface(w, h)
    c = cairo.Context(s)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    for k in range(11):
        u = k / 10.0
        g.add_color_stop_rgba(u, 0, 0, 0, 0.6 * math.exp(-3.0 * u * u) * (1 - u ** 4))
    c.translate(w / 2, h / 2)
    c.scale(w / 2, h / 2)
    c.set_source(g)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.fill()
    return img.to_array(s)


# name -> (frames, width, height, pivot at the bottom centre?)
SEQUENCES = [
    ("hero_hit", 6, spark(img.hexrgb("#7fd0ff"), 1), 300, 300, False),
    ("boss_hit", 6, spark(img.hexrgb("#ff7a3a"), 2), 300, 300, False),
    ("hero_skill2_wind", 8, wind, 420, 340, True),
    ("hero_skill3_blade", 4, blade_of_light, 100, 380, True),
    ("boss_2001_wave", 6, ground_wave, 340, 200, True),
    ("boss_2002_blade", 4, chakram, 260, 140, False),
    ("boss_2003_shock", 6, shock, 1120, 220, True),
    ("boss_2004_petals", 8, petals, 360, 420, True),
    ("boss_2005_pillar", 8, pillar, 220, 620, True),
    ("boss_2006_crescent", 6, crescent, 300, 300, False),
    ("boss_2006_rend", 6, rend, 520, 220, True),
    ("supply", 8, supply, 120, 130, True),
]


# Glows, sparks and fog are soft all over: stored at half the pixels a unit (a quarter of the
# texture memory) they look the same once blended over the fight. Crisp pieces (blades, the
# supply, arrows) keep full size.
SOFT_SCALE = 0.5
SOFT = {"hero_hit", "boss_hit", "hero_skill2_wind", "boss_2001_wave", "boss_2003_shock",
        "boss_2004_petals", "boss_2005_pillar", "boss_2006_crescent", "boss_2006_rend"}


def bake(res_root, docs):
    out = os.path.join(res_root, "Sprites", "Effects")
    review = []
    soft_ppu = round(img.PPU * SOFT_SCALE, 4)
    for name, n, fn, w, h, bottom in SEQUENCES:
        pivot = (w / 2.0, h - 10.0) if bottom else None
        frames = _seq(name, n, fn, w, h, pivot)
        review += [(f.name, f.arr) for f in frames]
        if name in SOFT:
            img.write_sheet(os.path.join(out, name), [img.scaled(f, SOFT_SCALE) for f in frames], ppu=soft_ppu)
        else:
            img.write_sheet(os.path.join(out, name), frames)
    for k in range(3):
        arr = fog_layer(10 + k, rgb=img.mix((0.75, 0.85, 1.0), (0.55, 0.6, 0.8), k * 0.4))
        name = "hero_skill3_fog_%d" % k
        frame = img.scaled(img.Frame(name, arr), SOFT_SCALE)
        img.write_sheet(os.path.join(out, name), [frame], single=True, ppu=soft_ppu)
        review.append((name, arr))
    # the row of blades shown by the hero's third skill, one picture for the whole row
    row = np.zeros((380, 7 * 110, 4), np.float32)
    for k in range(7):
        L = Light(100, 380, pad=0)
        blade_of_light(L, 1, 4)
        row[:, k * 110:k * 110 + 100] = L.finish()
    img.write_single(os.path.join(out, "hero_skill3_blades"), row, (row.shape[1] / 2.0, 370.0))
    review.append(("hero_skill3_blades", row))
    for right in (False, True):
        nm = "arrow_right" if right else "arrow_left"
        arr = arrow(right=right)
        img.write_single(os.path.join(out, nm), arr)
        review.append((nm, arr))
    arr = shadow()
    img.write_single(os.path.join(out, "shadow"), arr)
    review.append(("shadow", arr))
    contact.gallery(os.path.join(docs, "contact-effects.png"), "Effects", review, cols=10, cell=180,
                    bg=(0.1, 0.1, 0.13))
