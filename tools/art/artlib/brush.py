"""Brushed-ink strokes: a path swept by a pressure-shaped, slightly ragged brush (seeded)."""
import math

import cairo
import numpy as np


def _spline(pts, per=16):
    """Catmull-Rom through the points."""
    out = []
    P = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for k in range(per):
            t = k / float(per)
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(tuple(pts[-1]))
    return out


def stroke(c, pts, width, seed=0, taper=(0.25, 0.6), rough=0.12, dry=True):
    """Fills one brush stroke along pts (already in device units) with the current source."""
    rng = np.random.default_rng(seed)
    path = _spline(pts)
    source = c.get_source()
    # the stroke goes on a group of its own, so that the dry streaks cut the stroke and not
    # whatever was painted before it
    c.push_group()
    c.set_source(source)
    n = len(path)
    left, right = [], []
    wob = rng.normal(0, 1, n)
    wob = np.convolve(wob, np.ones(5) / 5, mode="same")
    for i, p in enumerate(path):
        q0 = path[max(0, i - 1)]
        q1 = path[min(n - 1, i + 1)]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        ln = math.hypot(dx, dy) or 1e-3
        nx, ny = -dy / ln, dx / ln
        u = i / float(n - 1)
        # press in quickly, hold, lift off slowly
        pr = min(1.0, u / taper[0]) if u < taper[0] else (1.0 if u < taper[1] else max(0.15, 1 - (u - taper[1]) / (1 - taper[1]) * 0.85))
        w = width * (0.35 + 0.65 * pr) * (1 + rough * wob[i]) / 2.0
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w * (0.9 + rough * 0.5 * wob[n - 1 - i]), p[1] - ny * w))
    c.move_to(*left[0])
    for q in left[1:]:
        c.line_to(*q)
    for q in reversed(right):
        c.line_to(*q)
    c.close_path()
    c.fill()
    if dry:
        # dry-brush streaks at the tail: thin gaps cut out of the stroke
        c.save()
        c.set_operator(cairo.OPERATOR_DEST_OUT)
        c.set_line_width(max(1.0, width * 0.05))
        for k in range(3):
            off = (k - 1) * width * 0.22 + rng.uniform(-2, 2)
            start = int(n * rng.uniform(0.55, 0.75))
            c.move_to(path[start][0], path[start][1])
            for i in range(start, n):
                q0 = path[max(0, i - 1)]
                q1 = path[min(n - 1, i + 1)]
                dx, dy = q1[0] - q0[0], q1[1] - q0[1]
                ln = math.hypot(dx, dy) or 1e-3
                c.line_to(path[i][0] - dy / ln * off, path[i][1] + dx / ln * off)
            c.set_source_rgba(0, 0, 0, 0.8)
            c.stroke()
        c.restore()
    c.pop_group_to_source()
    c.paint()
    c.set_source(source)


def splash(c, cx, cy, r, seed=0, points=18):
    """An ink splash: a ragged blob with a few droplets."""
    rng = np.random.default_rng(seed)
    pts = []
    for k in range(points):
        a = 2 * math.pi * k / points
        rr = r * rng.uniform(0.75, 1.1)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.85))
    c.move_to(*pts[0])
    for k in range(points):
        p0, p1 = pts[k], pts[(k + 1) % points]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        c.curve_to(p0[0], p0[1], mx, my, p1[0], p1[1])
    c.close_path()
    c.fill()
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        d = r * rng.uniform(1.1, 1.45)
        c.arc(cx + math.cos(a) * d, cy + math.sin(a) * d * 0.85, r * rng.uniform(0.03, 0.08), 0, 2 * math.pi)
        c.fill()
