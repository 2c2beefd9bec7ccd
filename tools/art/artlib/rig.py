"""A side-view skeleton, posed by joint angles and drawn as an ink silhouette with a rim light.

Angles are in degrees, measured from straight down and growing towards the way the fighter faces
(+x): 0 hangs down, 90 points forward, 180 points up, -90 points backward. The upper arms, thighs
and the weapon take absolute angles; elbows and knees bend relative to their parent bone.
A pose is a dict; missing keys fall back to DEFAULT_POSE.
"""
import math

import cairo
import numpy as np

from . import img

DEFAULT_POSE = dict(
    x=0.0, y=0.0, rot=0.0, ground=True, lean=0.0, head=0.0,
    sh_n=10.0, el_n=20.0, sh_f=-10.0, el_f=20.0,
    hip_n=8.0, kn_n=6.0, hip_f=-8.0, kn_f=6.0,
    ft_n=None, ft_f=None, wp=120.0, wp_f=None, two=None, glow=0.0, squash=1.0,
    eye=1.0, aura=0.0, turn=0.0,
)


def d(a):
    """Unit vector of a bone at angle a (see the module note), y up."""
    r = math.radians(a)
    return (math.sin(r), -math.cos(r))


def angle_of(v):
    return math.degrees(math.atan2(v[0], -v[1]))


def addv(p, v, k=1.0):
    return (p[0] + v[0] * k, p[1] + v[1] * k)


def ik(s, t, l1, l2, bend=1.0):
    """Two-bone reach from s towards t: (upper angle, relative bend)."""
    dx, dy = t[0] - s[0], t[1] - s[1]
    dist = max(1e-3, min(l1 + l2 - 0.01, math.hypot(dx, dy)))
    base = angle_of((dx, dy))
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    a = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    cos_b = (l1 * l1 + l2 * l2 - dist * dist) / (2 * l1 * l2)
    b = 180.0 - math.degrees(math.acos(max(-1.0, min(1.0, cos_b))))
    return base - a * bend, b * bend


class Look:
    """Proportions, colours and decoration hooks of one character (pixels at 150 per unit)."""

    def __init__(self, **kw):
        self.s = 1.0
        self.torso, self.neck, self.head_r = 62.0, 8.0, 15.0
        self.upper, self.fore, self.thigh, self.shin, self.foot = 34.0, 32.0, 44.0, 44.0, 22.0
        self.w_upper, self.w_fore = (13.0, 10.0), (10.0, 8.0)
        self.w_thigh, self.w_shin = (19.0, 13.0), (13.0, 9.0)
        self.hand_r = 6.0
        self.profile = [(0.0, 13, 12), (0.35, 11, 11), (0.75, 15, 15), (1.0, 12, 10)]
        self.ink = img.hexrgb("#0c0b12")
        self.far = img.hexrgb("#23212e")
        self.accent = img.hexrgb("#4aa8ff")
        self.rim_w = 2
        self.weapon = None      # hook(painter, grip, angle, far) drawing the weapon
        self.head_hook = None   # hook(painter, head centre, angle) for hair, hats, masks
        self.back_hook = None   # hook(painter) for capes and scarves, drawn first
        self.body_hook = None   # hook(painter) for sashes and armour, drawn over the torso
        self.far_hand_hook = None  # hook(painter) drawn right after the far arm
        self.near_hand_hook = None  # hook(painter) drawn right after the near arm
        self.wlen, self.wstart, self.trail_rgb = 90.0, 45.0, None
        self.eye_shape = "slit"
        self.__dict__.update(kw)

    def scaled(self, name):
        v = getattr(self, name)
        if isinstance(v, tuple):
            return tuple(x * self.s for x in v)
        return v * self.s


class Painter:
    """Draws one pose of a Look on three layers: ink, glow (blurred later) and core (crisp light)."""

    def __init__(self, look, pose, w, h, cx, gy, t=0.0):
        self.look, self.t = look, t
        p = dict(DEFAULT_POSE)
        p.update(pose)
        self.p = p
        self.w, self.h, self.cx, self.gy = w, h, cx, gy
        self.ink_s, self.glow_s, self.core_s = img.surface(w, h), img.surface(w, h), img.surface(w, h)
        self.near_s = img.surface(w, h)
        self.ink, self.glow, self.core, self.near = (cairo.Context(s) for s in (
            self.ink_s, self.glow_s, self.core_s, self.near_s))
        self.back_ctx = self.ink
        self.solve()
        for c in (self.ink, self.glow, self.core, self.near):
            c.translate(cx, gy)
            c.scale(1, -1)
            c.translate(self.origin[0], self.origin[1])
            c.translate(self.j["pelvis"][0], self.j["pelvis"][1])
            c.rotate(-math.radians(p["rot"]))
            # turning on the spot: the figure narrows to edge-on and comes back mirrored
            fx = math.cos(math.radians(p["turn"]))
            fx = math.copysign(max(0.55, abs(fx)), fx)
            c.scale(fx, p["squash"])
            c.translate(-self.j["pelvis"][0], -self.j["pelvis"][1])
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            c.set_line_cap(cairo.LINE_CAP_ROUND)
        self.weapon_segs = []

    # ---- skeleton ------------------------------------------------------------------------------
    def solve(self):
        L, p = self.look, self.p
        s = L.s
        T = p["lean"]
        hip_h = (L.thigh + L.shin) * s * 0.97 + 6 * s
        pel = (0.0, hip_h)
        up = (math.sin(math.radians(T)), math.cos(math.radians(T)))
        j = {"pelvis": pel}
        j["chest"] = addv(pel, up, L.torso * s)
        j["shoulder"] = addv(pel, up, L.torso * s * 0.9)
        ha = T + p["head"]
        hu = (math.sin(math.radians(ha)), math.cos(math.radians(ha)))
        j["head"] = addv(j["chest"], hu, (L.neck + L.head_r) * s)
        j["head_up"] = ha
        perp = (math.cos(math.radians(T)), -math.sin(math.radians(T)))
        j["up"], j["perp"] = up, perp
        for side, off in (("n", 2.0), ("f", -3.0)):
            hip = addv(pel, perp, off * s)
            a_th = p["hip_" + side]
            knee = addv(hip, d(a_th), L.thigh * s)
            a_sh = a_th - p["kn_" + side]
            ankle = addv(knee, d(a_sh), L.shin * s)
            ft = p["ft_" + side]
            if ft is None:
                ft = 90.0 + 0.3 * a_sh
            j["hip_" + side], j["knee_" + side], j["ankle_" + side] = hip, knee, ankle
            j["toe_" + side] = addv(ankle, d(ft), L.foot * s)
            j["ft_" + side] = ft
            sh = addv(j["shoulder"], perp, (-off * 0.8) * s)
            j["sho_" + side] = sh
        # near arm
        a_u = p["sh_n"]
        j["elbow_n"] = addv(j["sho_n"], d(a_u), L.upper * s)
        j["wrist_n"] = addv(j["elbow_n"], d(a_u + p["el_n"]), L.fore * s)
        j["fore_n"] = a_u + p["el_n"]
        # far arm: free, or reaching the weapon's handle (two-handed grip)
        if p["two"] is not None:
            tgt = addv(j["wrist_n"], d(p["wp"]), -p["two"] * s)
            a_u, bend = ik(j["sho_f"], tgt, L.upper * s, L.fore * s, 1.0 if p.get("bend_f", 1) > 0 else -1.0)
            j["elbow_f"] = addv(j["sho_f"], d(a_u), L.upper * s)
            j["wrist_f"] = addv(j["elbow_f"], d(a_u + bend), L.fore * s)
            j["fore_f"] = a_u + bend
        else:
            a_u = p["sh_f"]
            j["elbow_f"] = addv(j["sho_f"], d(a_u), L.upper * s)
            j["wrist_f"] = addv(j["elbow_f"], d(a_u + p["el_f"]), L.fore * s)
            j["fore_f"] = a_u + p["el_f"]
        self.j = j
        # ground contact: lowest body point after the whole-body turn touches y = 0
        rot = math.radians(p["rot"])
        pts = [(j[k], r) for k, r in (("ankle_n", 4), ("ankle_f", 4), ("toe_n", 3), ("toe_f", 3),
                                      ("knee_n", 8), ("knee_f", 8), ("pelvis", 14), ("chest", 14),
                                      ("shoulder", 12), ("head", L.head_r), ("elbow_n", 6),
                                      ("elbow_f", 6), ("wrist_n", 5), ("wrist_f", 5))]
        low = 1e9
        for (x, y), r in pts:
            dx, dy = x - pel[0], (y - pel[1]) * p["squash"]
            yy = pel[1] - dx * math.sin(rot) + dy * math.cos(rot)
            low = min(low, yy - r * s)
        # on the ground the feet stay on the line (a crouch comes from the knees); y only lifts
        lift = (max(0.0, p["y"]) if p["ground"] else p["y"]) * s
        oy = (-low if p["ground"] else 0.0) + lift
        self.origin = (p["x"] * s, oy)

    # ---- primitives ----------------------------------------------------------------------------
    @staticmethod
    def capsule(c, a, b, wa, wb):
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1e-3
        nx, ny = -dy / ln, dx / ln
        ra, rb = wa / 2.0, wb / 2.0
        # counter-clockwise like the end circles, so that the winding rule fills the overlaps
        c.move_to(a[0] - nx * ra, a[1] - ny * ra)
        c.line_to(b[0] - nx * rb, b[1] - ny * rb)
        c.line_to(b[0] + nx * rb, b[1] + ny * rb)
        c.line_to(a[0] + nx * ra, a[1] + ny * ra)
        c.close_path()
        c.arc(a[0], a[1], ra, 0, 2 * math.pi)
        c.new_sub_path()
        c.arc(b[0], b[1], rb, 0, 2 * math.pi)

    @staticmethod
    def smooth_closed(c, pts):
        n = len(pts)
        c.move_to(*pts[0])
        for i in range(n):
            p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
            c.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                       p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])
        c.close_path()

    def fill(self, c, rgb, a=1.0):
        c.set_source_rgba(rgb[0], rgb[1], rgb[2], a)
        c.fill()

    def edge_rgb(self):
        return img.mix(self.look.ink, self.look.accent, 0.13)

    # ---- body parts ----------------------------------------------------------------------------
    def leg(self, side, rgb, edge=False):
        L, j, s = self.look, self.j, self.look.s
        c = self.ink
        self.capsule(c, j["hip_" + side], j["knee_" + side], L.w_thigh[0] * s, L.w_thigh[1] * s)
        self.capsule(c, j["knee_" + side], j["ankle_" + side], L.w_shin[0] * s, L.w_shin[1] * s)
        a, toe = j["ankle_" + side], j["toe_" + side]
        fd = d(j["ft_" + side])
        heel = addv(a, fd, -5 * s)
        c.move_to(*addv(heel, (fd[1], -fd[0]), 4 * s))
        c.line_to(*addv(heel, (-fd[1], fd[0]), 6 * s))
        c.line_to(*addv(toe, (-fd[1], fd[0]), 2.5 * s))
        c.line_to(*addv(toe, (fd[1], -fd[0]), 2 * s))
        c.close_path()
        if edge:
            c.set_source_rgb(*self.edge_rgb())
            c.set_line_width(1.6)
            c.stroke_preserve()
        self.fill(c, rgb)

    def arm(self, side, rgb, edge=False):
        L, j, s = self.look, self.j, self.look.s
        c = self.ink
        self.capsule(c, j["sho_" + side], j["elbow_" + side], L.w_upper[0] * s, L.w_upper[1] * s)
        self.capsule(c, j["elbow_" + side], j["wrist_" + side], L.w_fore[0] * s, L.w_fore[1] * s)
        c.new_sub_path()
        c.arc(*j["wrist_" + side], L.hand_r * s, 0, 2 * math.pi)
        if edge:
            c.set_source_rgb(*self.edge_rgb())
            c.set_line_width(1.6)
            c.stroke_preserve()
        self.fill(c, rgb)

    def torso_path(self, c):
        L, j, s = self.look, self.j, self.look.s
        pel, up, perp = j["pelvis"], j["up"], j["perp"]
        front, back = [], []
        for t, b, f in L.profile:
            cen = addv(pel, up, t * L.torso * s)
            front.append(addv(cen, perp, f * s))
            back.append(addv(cen, perp, -b * s))
        self.smooth_closed(c, front + back[::-1])

    def torso(self):
        c = self.ink
        self.torso_path(c)
        self.fill(c, self.look.ink)
        # neck
        j, s = self.j, self.look.s
        self.capsule(c, j["chest"], addv(j["head"], d(j["head_up"] + 180), -self.look.head_r * s * 0.6),
                     11 * s, 9 * s)
        self.fill(c, self.look.ink)

    def head(self):
        L, j, s = self.look, self.j, self.look.s
        c = self.ink
        hx, hy = j["head"]
        r = L.head_r * s
        c.save()
        c.translate(hx, hy)
        c.rotate(-math.radians(j["head_up"]))
        c.scale(1.0, 1.08)
        c.arc(0, 0, r, 0, 2 * math.pi)
        c.restore()
        # jaw and nose towards the front
        c.move_to(*self.hp(0.55, -0.55))
        c.line_to(*self.hp(1.12, -0.05))
        c.line_to(*self.hp(0.8, 0.35))
        c.line_to(*self.hp(0.0, 0.2))
        c.close_path()
        self.fill(c, L.ink)

    def hp(self, fx, fy):
        """A point of the head frame: fx forward, fy up, in head radii."""
        j, r = self.j, self.look.head_r * self.look.s
        a = math.radians(j["head_up"])
        up = (math.sin(a), math.cos(a))
        fw = (math.cos(a), -math.sin(a))
        return (j["head"][0] + fw[0] * fx * r + up[0] * fy * r, j["head"][1] + fw[1] * fx * r + up[1] * fy * r)

    def eyes(self):
        if self.p["eye"] <= 0:
            return
        L = self.look
        s = L.s
        e = self.hp(0.55, 0.12)
        e2 = self.hp(0.92, 0.05)
        for c, wdt, a in ((self.glow, 7 * s, 0.9), (self.core, 2.6 * s, 1.0)):
            c.move_to(*e)
            c.line_to(*e2)
            col = L.accent if c is self.glow else img.mix(L.accent, (1, 1, 1), 0.6)
            c.set_source_rgba(*col, a * self.p["eye"])
            c.set_line_width(wdt)
            c.stroke()

    def light_line(self, pts, width, glow_w=None, a=1.0, rgb=None, core_mix=0.55):
        """A glowing stroke (blade edge, sash): wide on the glow layer, thin and bright on the core."""
        rgb = rgb or self.look.accent
        glow_w = glow_w or width * 3.5
        for c, wdt, col in ((self.glow, glow_w, rgb), (self.core, width, img.mix(rgb, (1, 1, 1), core_mix))):
            c.move_to(*pts[0])
            for q in pts[1:]:
                c.line_to(*q)
            c.set_source_rgba(*col, a)
            c.set_line_width(wdt)
            c.stroke()

    def device(self, pt):
        return self.ink.user_to_device(*pt)

    # ---- the whole figure ----------------------------------------------------------------------
    def draw(self):
        L, p = self.look, self.p
        if L.back_hook:
            L.back_hook(self)
        if L.weapon and p["wp_f"] is not None:
            L.weapon(self, self.j["wrist_f"], p["wp_f"], True)
        self.arm("f", L.far)
        if L.far_hand_hook:
            L.far_hand_hook(self)
        self.leg("f", L.far)
        self.torso()
        if L.body_hook:
            L.body_hook(self)
        self.head()
        if L.head_hook:
            L.head_hook(self)
        self.eyes()
        # near limbs go on their own layer so that they can be outlined where they cross the body
        self.ink = self.near
        self.leg("n", L.ink)
        if L.weapon:
            L.weapon(self, self.j["wrist_n"], p["wp"], False)
        self.arm("n", L.ink)
        if L.near_hand_hook:
            L.near_hand_hook(self)
        self.ink = self.back_ctx
        if p["aura"] > 0:
            self.aura()

    def aura(self):
        """A soft halo of the accent colour around the body (charging a skill)."""
        c = self.glow
        s = self.look.s
        self.torso_path(c)
        c.set_source_rgba(*self.look.accent, 0.6 * self.p["aura"])
        c.set_line_width(16 * s)
        c.stroke()

    def render(self):
        """Composited premultiplied array: ink with rim light, then glow and core light added."""
        self.draw()
        L = self.look
        back_ink = img.to_array(self.ink_s)
        near = img.to_array(self.near_s)
        na = near[..., 3]
        er = np.minimum(np.minimum(img.shift(na, 2, 0), img.shift(na, -2, 0)),
                        np.minimum(img.shift(na, 0, 2), img.shift(na, 0, -2)))
        line = np.clip(na - er, 0, 1) * back_ink[..., 3]
        full_ink = img.over(back_ink, near)
        full_ink = img.over(full_ink, img.colour_layer(line * 0.8, img.mix(L.ink, L.accent, 0.3)))
        glow = img.to_array(self.glow_s)
        core = img.to_array(self.core_s)
        box = img.bbox(np.maximum(full_ink, np.maximum(glow, core)))
        if box is None:
            return full_ink
        m = int(24 * max(1.0, L.s))
        x0, y0 = max(0, box[0] - m), max(0, box[1] - m)
        x1, y1 = min(self.w, box[2] + m), min(self.h, box[3] + m)
        ink, glow, core = full_ink[y0:y1, x0:x1], glow[y0:y1, x0:x1], core[y0:y1, x0:x1]
        a = ink[..., 3]
        k = max(1, int(round(L.rim_w * min(1.3, L.s))))
        # key light from behind and above the fighter, a cool fill from the front
        back = np.clip(a - img.shift(a, k, k), 0, 1)
        back2 = np.clip(a - img.shift(a, k * 2, k * 2), 0, 1) - back
        front = np.clip(a - img.shift(a, -1, 1), 0, 1)
        out = ink
        out = img.over(out, img.colour_layer(back * 0.95, L.accent))
        out = img.over(out, img.colour_layer(np.clip(back2, 0, 1) * 0.22, L.accent))
        out = img.over(out, img.colour_layer(front * 0.12, img.mix(L.accent, (1, 1, 1), 0.5)))
        if glow[..., 3].max() > 0:
            out = img.add(out, img.blur(glow, 5 * max(1.0, L.s)), 0.85)
        out = img.over(out, core)
        full = np.zeros_like(full_ink)
        full[y0:y1, x0:x1] = out
        out = full
        return out
