"""Clips: keyframed poses, interpolated frame by frame, rendered with slash trails and packed."""
import cairo

from . import img
from .rig import Painter, DEFAULT_POSE, d, addv


def ease(t):
    return t * t * (3 - 2 * t)


class Clip:
    """n frames at fps; keys are (frame position, pose) pairs, or fn(i, n) gives each pose.

    hits: frames at which a blow lands; effects: frames at which a skill effect appears;
    trail: frames that draw the weapon's sweep since the previous frame; fx: fn(painter, i)
    for extra light drawn over a frame (auras, sparks of a charge).
    """

    def __init__(self, name, n, fps, loop=False, keys=None, fn=None, hits=(), effects=(),
                 trail=(), fx=None, base=None):
        self.name, self.n, self.fps, self.loop = name, n, fps, loop
        self.keys, self.fn = keys or [], fn
        self.hits, self.effects, self.trail = list(hits), list(effects), set(trail)
        self.fx, self.base = fx, base or {}

    def pose(self, f):
        """The pose at frame position f (fractional frames interpolate)."""
        if self.fn is not None:
            p = dict(self.base)
            p.update(self.fn(f, self.n))
            return p
        keys = list(self.keys)
        if self.loop:
            keys.append((self.n, keys[0][1]))
        if f <= keys[0][0]:
            return self.merged(keys[0][1])
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t0 <= f <= t1:
                u = ease((f - t0) / float(t1 - t0)) if t1 > t0 else 1.0
                a, b = self.merged(p0), self.merged(p1)
                out = dict(b)
                for k, v in a.items():
                    w = b.get(k)
                    if isinstance(v, (int, float)) and not isinstance(v, bool) and isinstance(w, (int, float)) \
                            and not isinstance(w, bool):
                        out[k] = v + (w - v) * u
                    elif u < 0.5:
                        out[k] = v
                return out
        return self.merged(keys[-1][1])

    def merged(self, p):
        out = dict(DEFAULT_POSE)
        out.update(self.base)
        out.update(p)
        return out


def weapon_segment(look, pose, cx, gy):
    """Device coordinates of the blade's start and tip in a pose."""
    pt = Painter(look, pose, 1, 1, cx, gy)
    grip = pt.j["wrist_n"]
    a = pt.p["wp"]
    base = addv(grip, d(a), (look.wstart + (look.wlen - look.wstart) * 0.35) * look.s)
    tip = addv(grip, d(a), look.wlen * look.s)
    return pt.device(base), pt.device(tip)


def draw_trail(look, clip, i, w, h, cx, gy):
    """The sweep of the weapon from frame i-1 to frame i as an additive light array: a smoothly
    shaded band (brighter towards the tip and towards the present) with a bright leading arc."""
    steps = 16
    segs = [weapon_segment(look, clip.pose(i - 1 + k / float(steps)), cx, gy) for k in range(steps + 1)]
    gs, cs = img.surface(w, h), img.surface(w, h)
    g, c = cairo.Context(gs), cairo.Context(cs)
    acc = look.trail_rgb or look.accent
    mesh = cairo.MeshPattern()
    for k in range(steps):
        (b0, t0), (b1, t1) = segs[k], segs[k + 1]
        a0 = 0.5 * ((k + 0.0) / steps) ** 1.5
        a1 = 0.5 * ((k + 1.0) / steps) ** 1.5
        mesh.begin_patch()
        mesh.move_to(*b0)
        mesh.line_to(*t0)
        mesh.line_to(*t1)
        mesh.line_to(*b1)
        mesh.set_corner_color_rgba(0, *acc, 0.0)
        mesh.set_corner_color_rgba(1, *acc, a0)
        mesh.set_corner_color_rgba(2, *acc, a1)
        mesh.set_corner_color_rgba(3, *acc, 0.0)
        mesh.end_patch()
    g.set_source(mesh)
    g.paint()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    # the leading arc: the tip path, thin when old and thick and bright at the present
    for k in range(steps):
        (_, t0), (_, t1) = segs[k], segs[k + 1]
        u = (k + 1) / float(steps)
        c.move_to(*t0)
        c.line_to(*t1)
        c.set_source_rgba(*img.mix(acc, (1, 1, 1), 0.55), 0.15 + 0.8 * u * u)
        c.set_line_width((0.8 + 4.0 * u) * look.s ** 0.5)
        c.stroke()
    ga = img.to_array(gs)
    ca = img.to_array(cs)
    return img.add(img.blur(ga, 4) * 0.7 + ga * 0.6, img.blur(ca, 3) * 0.7 + ca * 0.85)


def cut_below_ground(arr, gy, soft=4):
    """Nothing shows under the feet: a blade driven into the ground disappears into it."""
    out = arr.copy()
    h = arr.shape[0]
    for k in range(soft):
        y = gy + 2 + k
        if 0 <= y < h:
            out[y] *= 1.0 - (k + 1) / float(soft + 1)
    if gy + 2 + soft < h:
        out[gy + 2 + soft:] = 0
    return out


def render_clip(look, clip, prefix=""):
    """Frames (img.Frame) of a clip, pivot at the feet."""
    s = look.s
    w, h = int(760 * s), int(620 * s)
    cx, gy = w // 2, h - int(70 * s)
    frames = []
    for i in range(clip.n):
        pose = clip.pose(i)
        pt = Painter(look, pose, w, h, cx, gy, t=i / float(clip.n))
        if clip.fx:
            clip.fx(pt, i)
        arr = pt.render()
        box = img.bbox(arr)
        if box and (box[0] <= 0 or box[1] <= 0 or box[2] >= w or box[3] >= h):
            print("warning: %s frame %d touches the canvas edge" % (clip.name, i))
        if i in clip.trail and i > 0:
            arr = img.add(arr, draw_trail(look, clip, i, w, h, cx, gy))
        arr = cut_below_ground(arr, gy)
        name = "%s%s_%02d" % (prefix, clip.name, i)
        frames.append(img.Frame(name, arr, (cx, gy)))
    return frames


def manifest_entry(clip, names, sheet=None):
    e = {"frames": names, "fps": clip.fps, "loop": clip.loop, "hits": clip.hits, "effects": clip.effects}
    if sheet:
        e = {"sheet": sheet, **e}
    return e
