"""Weapons, headgear and garments shared by the characters' looks (drawn in rig space, y up)."""
import math

from . import img
from .rig import d, addv


def _perp(v):
    return (-v[1], v[0])


def ribbon(pt, start, direction, length, width, wave, phase, layer="glow", a=1.0, rgb=None, segs=8):
    """A flowing tail (sash end, headband, scarf): a tapering wavy strip."""
    rgb = rgb or pt.look.accent
    pts_l, pts_r = [], []
    dv = d(direction)
    n = _perp(dv)
    for k in range(segs + 1):
        u = k / float(segs)
        off = math.sin(u * 3.0 + phase * 2 * math.pi) * wave * u
        c = addv(addv(start, dv, length * u), n, off)
        wdt = width * (1 - 0.85 * u)
        pts_l.append(addv(c, n, wdt / 2))
        pts_r.append(addv(c, n, -wdt / 2))
    poly = pts_l + pts_r[::-1]
    for ctx, col, al in (("ink", pt.look.ink, 1.0), (layer, rgb, a)):
        c = getattr(pt, ctx)
        c.move_to(*poly[0])
        for q in poly[1:]:
            c.line_to(*q)
        c.close_path()
        c.set_source_rgba(*col, al)
        c.fill()
    # bright spine
    c = pt.core
    c.move_to(*addv(start, n, 0))
    for k in range(1, segs + 1):
        u = k / float(segs)
        off = math.sin(u * 3.0 + phase * 2 * math.pi) * wave * u
        c.line_to(*addv(addv(start, dv, length * u * 0.8), n, off))
    c.set_source_rgba(*img.mix(rgb, (1, 1, 1), 0.4), 0.55 * a)
    c.set_line_width(1.4)
    c.stroke()


def band(pt, t0, t1, rgb=None, a=1.0, glow=True):
    """A belt or sash wrapped round the torso between two heights (fractions of the torso)."""
    L, j = pt.look, pt.j
    s = L.s
    pel, up, perp = j["pelvis"], j["up"], j["perp"]

    def width_at(t):
        prof = L.profile
        for (ta, ba, fa), (tb, bb, fb) in zip(prof, prof[1:]):
            if ta <= t <= tb:
                u = (t - ta) / (tb - ta)
                return ba + (bb - ba) * u, fa + (fb - fa) * u
        return prof[-1][1], prof[-1][2]

    pts = []
    for t in (t0, t1):
        b, f = width_at(t)
        cen = addv(pel, up, t * L.torso * s)
        pts.append((addv(cen, perp, -(b + 1) * s), addv(cen, perp, (f + 1) * s)))
    (b0, f0), (b1, f1) = pts
    rgb = rgb or L.accent
    layers = [pt.core] + ([pt.glow] if glow else [])
    for c in layers:
        c.move_to(*b0)
        c.line_to(*f0)
        c.line_to(*f1)
        c.line_to(*b1)
        c.close_path()
        col = rgb if c is pt.glow else img.mix(rgb, L.ink, 0.25)
        c.set_source_rgba(*col, a * (0.9 if c is pt.core else 0.7))
        c.fill()
    return b0, b1


def poly(c, pts):
    c.move_to(*pts[0])
    for q in pts[1:]:
        c.line_to(*q)
    c.close_path()


def blade(pt, grip, angle, length, width, curve=0.08, handle=16, guard=7, edge_rgb=None,
          back_edge=False, tip=0.18):
    """A sword: handle behind the grip, a guard and a slightly curved blade with a lit edge."""
    s = pt.look.s
    L, W, H = length * s, width * s, handle * s
    dv = d(angle)
    n = _perp(dv)
    c = pt.ink
    # handle
    pt.capsule(c, addv(grip, dv, -H), addv(grip, dv, 4 * s), 5 * s, 5 * s)
    pt.fill(c, pt.look.ink)
    # guard
    g = addv(grip, dv, 6 * s)
    poly(c, [addv(g, n, guard * s), addv(addv(g, n, guard * s), dv, 3 * s),
             addv(addv(g, n, -guard * s), dv, 3 * s), addv(g, n, -guard * s)])
    pt.fill(c, pt.look.ink)
    # blade: spine and edge curves; the edge faces +n
    spine, edge = [], []
    steps = 10
    for k in range(steps + 1):
        u = k / float(steps)
        bow = math.sin(u * math.pi * 0.9) * curve * L
        cen = addv(addv(g, dv, 3 * s + u * L), n, -bow)
        ww = W * (1.0 if u < 1 - tip else max(0.0, (1 - u) / tip))
        spine.append(addv(cen, n, -ww * 0.5))
        edge.append(addv(cen, n, ww * 0.5))
    poly(c, spine + edge[::-1])
    pt.fill(c, pt.look.ink)
    pt.light_line(edge, 1.8 * s ** 0.5, 6 * s, rgb=edge_rgb or pt.look.accent, core_mix=0.75)
    if back_edge:
        pt.light_line(spine, 1.2 * s ** 0.5, 4 * s, a=0.6, rgb=edge_rgb or pt.look.accent)


def club(pt, grip, angle, length, head_w, handle=20, studs=True):
    """A heavy club: thin handle widening to a studded iron head, glowing bands."""
    s = pt.look.s
    dv = d(angle)
    n = _perp(dv)
    c = pt.ink
    a = addv(grip, dv, -handle * s)
    b = addv(grip, dv, length * s)
    mid = addv(grip, dv, length * s * 0.35)
    poly(c, [addv(a, n, 4 * s), addv(mid, n, 6 * s), addv(b, n, head_w * s / 2),
             addv(addv(b, dv, 6 * s), n, head_w * s * 0.3), addv(addv(b, dv, 6 * s), n, -head_w * s * 0.3),
             addv(b, n, -head_w * s / 2), addv(mid, n, -6 * s), addv(a, n, -4 * s)])
    pt.fill(c, pt.look.ink)
    if studs:
        for k in range(5):
            u = 0.5 + 0.1 * k
            p = addv(grip, dv, length * s * u)
            ww = (6 + (head_w / 2 - 6) * (u - 0.35) / 0.65) * s
            for sg in (1, -1):
                q = addv(p, n, sg * ww)
                poly(c, [addv(q, dv, -3 * s), addv(q, n, sg * 6 * s), addv(q, dv, 3 * s)])
                pt.fill(c, pt.look.ink)
    for u in (0.6, 0.93):
        p = addv(grip, dv, length * s * u)
        ww = (6 + (head_w / 2 - 6) * (u - 0.35) / 0.65) * s
        pt.light_line([addv(p, n, -ww), addv(p, n, ww)], 1.6 * s, 5 * s, a=0.8)


def pole(pt, grip, angle, length, back, head=None, head_len=40, width=5):
    """A staff or polearm: shaft from behind the grip; head 'naginata' (curved blade) or 'rings'."""
    s = pt.look.s
    dv = d(angle)
    n = _perp(dv)
    c = pt.ink
    a = addv(grip, dv, -back * s)
    b = addv(grip, dv, length * s)
    pt.capsule(c, a, b, width * s, width * s)
    pt.fill(c, pt.look.ink)
    if head == "naginata":
        pts_e, pts_s = [], []
        for k in range(9):
            u = k / 8.0
            cen = addv(addv(b, dv, u * head_len * s), n, -math.sin(u * 1.6) * 12 * s * u)
            ww = 9 * s * (1 - u * 0.9)
            pts_e.append(addv(cen, n, ww * 0.6))
            pts_s.append(addv(cen, n, -ww * 0.4))
        poly(c, pts_s + pts_e[::-1])
        pt.fill(c, pt.look.ink)
        pt.light_line(pts_e, 2.0 * s ** 0.5, 7 * s, core_mix=0.7)
        ribbon(pt, addv(b, dv, -4 * s), angle - 150, 36 * s, 6 * s, 6 * s, pt.t, a=0.9)
    elif head == "rings":
        for end in (a, b):
            for r in (8, 12):
                pt.core.arc(*addv(end, dv, 0), r * s, 0, 2 * math.pi)
                pt.core.set_source_rgba(*img.mix(pt.look.accent, (1, 1, 1), 0.3), 0.9)
                pt.core.set_line_width(2.0 * s)
                pt.core.stroke()
                pt.glow.arc(*end, r * s, 0, 2 * math.pi)
                pt.glow.set_source_rgba(*pt.look.accent, 0.8)
                pt.glow.set_line_width(6 * s)
                pt.glow.stroke()
        for u in (0.3, -0.3):
            p = addv(grip, dv, u * length * s)
            pt.light_line([addv(p, n, -4 * s), addv(p, n, 4 * s)], 2 * s, 6 * s)


def dagger(pt, grip, angle, length=30):
    """A short throwing knife held in the fist."""
    blade(pt, grip, angle, length, 5, curve=0.0, handle=8, guard=4, tip=0.4)


def gauntlet(pt, side, rgb=None):
    """A huge spiked fist with glowing knuckles."""
    j, s = pt.j, pt.look.s
    w = j["wrist_" + side]
    fa = pt.j["fore_" + side]
    dv = d(fa)
    n = _perp(dv)
    c = pt.ink
    r = pt.look.hand_r * s
    for k in range(3):
        q = addv(addv(w, dv, r * 0.2), n, (k - 1) * r * 0.7)
        poly(c, [addv(q, n, -r * 0.3), addv(q, dv, r * 1.4), addv(q, n, r * 0.3)])
        pt.fill(c, pt.look.ink if side == "n" else pt.look.far)
    k1 = addv(w, dv, r * 0.6)
    pt.light_line([addv(k1, n, -r * 0.6), addv(k1, n, r * 0.6)], 2.4 * s, 9 * s, rgb=rgb)
