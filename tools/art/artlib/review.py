"""Review pictures built from the baked files themselves (so they also prove the sheets load):
each backdrop twice side by side (the seam shows if there is one) with a hero and a boss standing
on the walkable band, mirrored the way the game mirrors them.
"""
import json
import os

import cairo

from .backdrops import W, H

PPU = 150


def load_frame(res_root, sheet, name):
    with open(os.path.join(res_root, sheet + ".json")) as fh:
        meta = json.load(fh)
    surf = cairo.ImageSurface.create_from_png(os.path.join(res_root, sheet + ".png"))
    fr = next(f for f in meta["frames"] if f["name"] == name)
    # sheets may be stored below the 150 pixels a unit the view is drawn at
    return surf, dict(fr, ppu=meta.get("pixelsPerUnit", PPU))


def first_frame(res_root, anim_dir, clip, index=0):
    with open(os.path.join(res_root, "Anim", anim_dir, "clips.json")) as fh:
        man = json.load(fh)
    e = man["clips"][clip]
    return load_frame(res_root, e.get("sheet", man["sheet"]), e["frames"][index])


def draw_sprite(c, surf, fr, x, y, mirror=False):
    """Draws a sheet frame with its pivot at pixel (x, y) of the view."""
    rx, ry, rw, rh = fr["rect"]
    px, py = fr.get("pivot", [0.5, 0.0])
    c.save()
    c.translate(x, y)
    if mirror:
        c.scale(-1, 1)
    k = PPU / fr.get("ppu", PPU)
    c.scale(k, k)
    c.translate(-px * rw, -(1 - py) * rh)
    c.rectangle(0, 0, rw, rh)
    c.clip()
    c.set_source_surface(surf, -rx, -ry)
    c.paint()
    c.restore()


def world_to_px(x, y):
    return W / 2 + x * PPU, H / 2 - y * PPU


def bake(res_root, docs):
    cast(res_root, docs)
    pairs = [(0, "2001", "atk1", 4), (1, "2003", "skill1", 6), (2, "2006", "skill2", 6)]
    shadow = cairo.ImageSurface.create_from_png(os.path.join(res_root, "Sprites/Effects/shadow.png"))
    for k, boss, clip, idx in pairs:
        bg = cairo.ImageSurface.create_from_png(os.path.join(res_root, "Sprites/Background/bg%d.png" % k))
        out = cairo.ImageSurface(cairo.FORMAT_RGB24, 2 * W, H)
        c = cairo.Context(out)
        for t in range(2):
            c.set_source_surface(bg, t * W, 0)
            c.paint()
        hs, hf = first_frame(res_root, "Hero", "atk1" if k != 1 else "idle", 3 if k != 1 else 0)
        bs, bf = first_frame(res_root, boss, clip, idx)
        for (x, y), (s, f), mirror in (((-1.6, -1.2), (hs, hf), False), ((1.0 + (k == 1) * 0.6, -1.0), (bs, bf), True)):
            px, py = world_to_px(x, y)
            sw, sh = shadow.get_width(), shadow.get_height()
            c.set_source_surface(shadow, px - sw / 2, py - sh / 2)
            c.paint()
            draw_sprite(c, s, f, px, py, mirror)
        # the band's edges, faintly, for review only
        for y in (-0.5, -2.1):
            c.set_source_rgba(1, 1, 1, 0.25)
            c.rectangle(0, world_to_px(0, y)[1], 2 * W, 1)
            c.fill()
        out.write_to_png(os.path.join(docs, "backdrop-%d.png" % k))


def cast(res_root, docs):
    """The whole cast in their guard, side by side on the first backdrop, at game scale."""
    bg = cairo.ImageSurface.create_from_png(os.path.join(res_root, "Sprites/Background/bg0.png"))
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    c = cairo.Context(out)
    c.set_source_surface(bg, 0, 0)
    c.paint()
    shadow = cairo.ImageSurface.create_from_png(os.path.join(res_root, "Sprites/Effects/shadow.png"))
    x = 90
    for who in ("Hero", "2001", "2002", "2003", "2004", "2005", "2006"):
        s, f = first_frame(res_root, who, "idle", 0)
        c.set_source_surface(shadow, x - shadow.get_width() / 2, 600 - shadow.get_height() / 2)
        c.paint()
        draw_sprite(c, s, f, x, 600)
        x += 180
    out.write_to_png(os.path.join(docs, "cast.png"))
