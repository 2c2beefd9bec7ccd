"""The six bosses: each a Look (build, colour, weapon, headgear) and its clips.

2001 brute with an iron club (ground wave)   2002 knife thrower (spinning blade)
2003 giant with spiked fists (two-sided slam, heavy blow)   2004 naginata dancer (petal storm)
2005 monk with a ringed staff (pillar of light)   2006 dark swordsman (blackout, rending leap)
"""
import math

from . import img, parts, common
from .anim import Clip
from .rig import Look, d, addv


def swing(name, n, fps, st, keys, hits=(), effects=(), trail=(), fx=None):
    """A clip from the guard stance through the given (frame, pose overrides) back to the guard."""
    # a clip that turned round ends facing forward again by completing the turn, not unwinding it
    end = dict(st, turn=keys[-1][1].get("turn", 0.0)) if keys else dict(st)
    ks = [(0, dict(st))] + [(t, dict(st, **p)) for t, p in keys] + [(n - 1, end)]
    return Clip(name, n, fps, keys=ks, hits=hits, effects=effects, trail=trail, fx=fx)


def aura(levels):
    def fx(pt, i):
        pt.p["aura"] = levels[i] if i < len(levels) else 0.0
    return fx


def horns(pt, k=1.0):
    c = pt.ink
    for fx0 in (-0.3, 0.35):
        tip = pt.hp(fx0 - 0.9 * k, 2.0 * k)
        mid = pt.hp(fx0 - 0.1, 1.6 * k)
        c.move_to(*pt.hp(fx0 - 0.35, 0.7))
        c.curve_to(*mid, *mid, *tip)
        c.line_to(*pt.hp(fx0 + 0.3, 0.8))
        c.close_path()
        pt.fill(c, pt.look.ink if fx0 > 0 else pt.look.far)


# ---------------------------------------------------------------------------------------------
# 2001: the brute


def _brute_head(pt):
    s = pt.look.s
    c = pt.ink
    # helmet with a brim and two horns
    parts.poly(c, [pt.hp(-1.15, -0.1), pt.hp(-1.1, 0.7), pt.hp(-0.2, 1.15), pt.hp(0.8, 0.9), pt.hp(1.25, 0.1)])
    pt.fill(c, pt.look.ink)
    horns(pt, 1.0)
    # beard
    parts.poly(c, [pt.hp(0.2, -0.3), pt.hp(1.0, -0.4), pt.hp(0.4, -1.5), pt.hp(-0.2, -0.9)])
    pt.fill(c, pt.look.ink)
    pt.light_line([pt.hp(-1.1, 0.05), pt.hp(1.2, 0.1)], 2.4 * s, 8 * s)


def _brute_body(pt):
    s = pt.look.s
    parts.band(pt, 0.08, 0.22)
    sh = pt.j["sho_n"]
    c = pt.ink
    # spiked shoulder pad
    c.arc(sh[0], sh[1], 15 * s, 0, 2 * math.pi)
    pt.fill(c, pt.look.ink)
    for a in (150, 190, 230):
        parts.poly(c, [addv(sh, d(a - 18), 12 * s), addv(sh, d(a), 26 * s), addv(sh, d(a + 18), 12 * s)])
        pt.fill(c, pt.look.ink)


def _brute_weapon(pt, grip, angle, far):
    parts.club(pt, grip, angle, 112, 30)


BRUTE = Look(s=1.45, accent=img.hexrgb("#ff7a1a"), weapon=_brute_weapon, head_hook=_brute_head,
             body_hook=_brute_body, head_r=14, torso=66, upper=36, fore=32, thigh=42, shin=40, foot=24,
             w_upper=(24, 19), w_fore=(20, 16), w_thigh=(30, 22), w_shin=(22, 17), hand_r=9,
             profile=[(0.0, 20, 24), (0.4, 22, 32), (0.75, 26, 28), (1.0, 22, 16)],
             wlen=118, wstart=60, trail_rgb=img.hexrgb("#ffb060"))
BRUTE_ST = dict(lean=14, head=-8, sh_n=45, el_n=100, wp=-140, two=18, hip_n=24, kn_n=22, hip_f=-22, kn_f=24)


def brute_clips():
    st = BRUTE_ST
    return [
        common.idle(st, 8, 7, breathe=4),
        common.run(st, 8, 10, stride=24, name="move", lean=4, carry=dict(sh_n=45, el_n=100, wp=-140, two=18)),
        swing("atk1", 9, 14, st, [
            (2, dict(lean=-6, sh_n=-60, el_n=90, wp=-150, two=18, hip_n=10)),
            (4, dict(lean=24, sh_n=85, el_n=10, wp=95, two=18, hip_n=45, kn_n=35, hip_f=-30, kn_f=10)),
            (6, dict(lean=22, sh_n=60, el_n=40, wp=30, two=18, hip_n=40, kn_n=35, hip_f=-28))],
            hits=[4], trail=[3, 4]),
        swing("atk2", 10, 13, st, [
            (3, dict(lean=-14, head=10, sh_n=-170, el_n=30, wp=-150, two=18, kn_n=30, kn_f=30)),
            (5, dict(lean=34, sh_n=72, el_n=10, wp=55, two=18, hip_n=60, kn_n=60, hip_f=-40, kn_f=20)),
            (7, dict(lean=32, sh_n=66, el_n=10, wp=48, two=18, hip_n=60, kn_n=60, hip_f=-40, kn_f=20))],
            hits=[5], trail=[4, 5]),
        swing("skill1", 12, 12, st, [
            (2, dict(lean=-10, head=12, sh_n=175, el_n=20, wp=185, two=18, kn_n=50, kn_f=50, y=-12)),
            (4, dict(lean=-6, sh_n=-175, el_n=20, wp=-160, two=18, y=60, hip_n=60, kn_n=90,
                     hip_f=-10, kn_f=100)),
            (6, dict(lean=44, sh_n=70, el_n=0, wp=45, two=18, hip_n=80, kn_n=90, hip_f=-40, kn_f=60)),
            (9, dict(lean=40, sh_n=68, el_n=0, wp=42, two=18, hip_n=80, kn_n=90, hip_f=-40, kn_f=60))],
            hits=[6], effects=[6], trail=[5, 6], fx=aura([0, 0.4, 0.8, 1, 1, 0.8, 0.5, 0.2])),
    ] + common.knockback_set(dict(st, two=None))


# ---------------------------------------------------------------------------------------------
# 2002: the knife thrower


def _thrower_head(pt):
    s = pt.look.s
    c = pt.ink
    # hood with a high ponytail and a mask over the mouth
    parts.poly(c, [pt.hp(-1.05, -0.6), pt.hp(-1.1, 0.5), pt.hp(-0.3, 1.1), pt.hp(0.7, 0.85), pt.hp(1.05, 0.3),
                   pt.hp(0.6, 0.35)])
    pt.fill(c, pt.look.ink)
    lean = pt.p["lean"] + pt.p["rot"]
    parts.ribbon(pt, pt.hp(-0.7, 0.9), -60 - lean * 0.5, 62 * s, 10 * s, 8 * s, pt.t, layer="core", a=0.0)
    pt.light_line([pt.hp(0.3, -0.25), pt.hp(1.05, -0.2)], 1.8 * s, 6 * s, a=0.8)


def _thrower_body(pt):
    s = pt.look.s
    b0, _ = parts.band(pt, 0.2, 0.3)
    lean = pt.p["lean"] + pt.p["rot"]
    parts.ribbon(pt, b0, -80 - lean * 0.4, 40 * s, 6 * s, 6 * s, pt.t + 0.2)
    # belt of knives across the chest
    j = pt.j
    a = addv(j["pelvis"], j["up"], 0.35 * pt.look.torso * s)
    b = addv(j["pelvis"], j["up"], 0.9 * pt.look.torso * s)
    pt.light_line([addv(a, j["perp"], -12 * s), addv(b, j["perp"], 12 * s)], 1.6 * s, 5 * s, a=0.7)


def _thrower_weapon(pt, grip, angle, far):
    parts.dagger(pt, grip, angle, 34)


THROWER = Look(s=1.2, accent=img.hexrgb("#6dff5a"), weapon=_thrower_weapon, head_hook=_thrower_head,
               body_hook=_thrower_body, head_r=14, torso=60, upper=33, fore=31, thigh=46, shin=46,
               w_upper=(11, 9), w_fore=(9, 7), w_thigh=(20, 12), w_shin=(12, 8), hand_r=5.5,
               profile=[(0.0, 16, 13), (0.25, 13, 9), (0.45, 9, 8), (0.75, 11, 15), (1.0, 11, 8)],
               wlen=36, wstart=12, trail_rgb=img.hexrgb("#b0ff9a"))
THROWER_ST = dict(lean=6, head=-2, sh_n=60, el_n=70, wp=150, sh_f=50, el_f=90, hip_n=26, kn_n=30, hip_f=-20,
                  kn_f=34, y=-6)


def _star_in_hand(levels):
    """The thrower's skill: the spinning blade glows in her hand until it is thrown."""
    base = aura(levels)

    def fx(pt, i):
        base(pt, i)
        if 1 <= i <= 4:
            s = pt.look.s
            w = pt.j["wrist_n"]
            for c, r, col, a in ((pt.glow, 16 * s, pt.look.accent, 0.9),
                                 (pt.core, 9 * s, img.mix(pt.look.accent, (1, 1, 1), 0.5), 1.0)):
                for k in range(4):
                    ang = i * 0.7 + k * math.pi / 2
                    c.move_to(w[0] + math.cos(ang) * 3 * s, w[1] + math.sin(ang) * 3 * s)
                    c.line_to(w[0] + math.cos(ang + 0.3) * r, w[1] + math.sin(ang + 0.3) * r)
                    c.line_to(w[0] + math.cos(ang + 0.9) * 4 * s, w[1] + math.sin(ang + 0.9) * 4 * s)
                c.close_path()
                c.set_source_rgba(*col, a)
                c.fill()
    return fx


def thrower_clips():
    st = THROWER_ST
    return [
        common.idle(st, 8, 9, breathe=3),
        common.run(st, 8, 14, stride=40, name="move", lean=18, carry=dict(sh_n=-40, el_n=60, wp=-60)),
        swing("atk1", 8, 18, st, [
            (1.5, dict(lean=-4, sh_n=150, el_n=60, wp=-160, hip_n=20)),
            (3, dict(lean=20, sh_n=80, el_n=0, wp=60, hip_n=50, kn_n=30, hip_f=-30, kn_f=10, sh_f=-40)),
            (4.5, dict(lean=16, sh_n=40, el_n=40, wp=-20, hip_n=45, kn_n=30, hip_f=-30))],
            hits=[3], trail=[2, 3]),
        swing("atk2", 9, 16, st, [
            (2, dict(rot=-10, lean=-20, sh_n=-30, el_n=30, sh_f=-60, hip_n=30, kn_n=90, hip_f=-10, kn_f=20)),
            (4, dict(rot=-20, lean=-30, head=10, sh_n=-60, el_n=20, sh_f=-100, el_f=20, hip_n=120, kn_n=5,
                     hip_f=-5, kn_f=10)),
            (6, dict(rot=-12, lean=-20, sh_n=-40, el_n=30, sh_f=-80, hip_n=100, kn_n=40, hip_f=-5, kn_f=10))],
            hits=[4]),
        swing("skill1", 10, 14, st, [
            (2, dict(lean=-16, head=6, sh_n=-120, el_n=40, wp=-140, sh_f=90, el_f=10, hip_n=30, kn_n=30,
                     hip_f=-30, kn_f=30)),
            (4, dict(lean=-18, head=8, sh_n=-140, el_n=50, wp=-160, sh_f=95, el_f=5, hip_n=30, kn_n=30,
                     hip_f=-30, kn_f=30)),
            (5, dict(lean=26, sh_n=100, el_n=0, wp=100, sh_f=-50, el_f=30, hip_n=50, kn_n=30, hip_f=-35,
                     kn_f=10)),
            (7, dict(lean=22, sh_n=90, el_n=10, wp=90, sh_f=-60, hip_n=50, kn_n=30, hip_f=-35, kn_f=10))],
            effects=[5], trail=[5], fx=_star_in_hand([0, 0.3, 0.7, 0.9, 1.0, 0.4])),
    ] + common.knockback_set(dict(st))


# ---------------------------------------------------------------------------------------------
# 2003: the giant


def _giant_head(pt):
    s = pt.look.s
    c = pt.ink
    # horned skull mask sunk between the shoulders
    parts.poly(c, [pt.hp(-1.0, -0.8), pt.hp(-1.2, 0.6), pt.hp(0.0, 1.2), pt.hp(1.1, 0.6), pt.hp(1.3, -0.6),
                   pt.hp(0.5, -1.2)])
    pt.fill(c, pt.look.ink)
    horns(pt, 0.8)
    for fy in (-0.55, -0.85):
        pt.light_line([pt.hp(0.5, fy), pt.hp(1.2, fy)], 1.4 * s, 4 * s, a=0.5)


def _giant_body(pt):
    s = pt.look.s
    c = pt.ink
    parts.band(pt, 0.02, 0.14)
    # huge spiked pauldrons and a glowing rune on the chest
    sh = pt.j["sho_n"]
    c.arc(sh[0], sh[1], 22 * s, 0, 2 * math.pi)
    pt.fill(c, pt.look.ink)
    for a in (130, 165, 200, 235):
        parts.poly(c, [addv(sh, d(a - 14), 19 * s), addv(sh, d(a), 38 * s), addv(sh, d(a + 14), 19 * s)])
        pt.fill(c, pt.look.ink)
    j = pt.j
    cen = addv(addv(j["pelvis"], j["up"], 0.62 * pt.look.torso * s), j["perp"], 14 * s)
    r = 7 * s
    pt.light_line([addv(cen, (0, 1), r), addv(cen, (0.9, -0.5), r), addv(cen, (-0.9, -0.5), r),
                   addv(cen, (0, 1), r)], 2 * s, 7 * s, a=0.9)


def _giant_fist_n(pt):
    parts.gauntlet(pt, "n")


def _giant_fist_f(pt):
    parts.gauntlet(pt, "f")


GIANT = Look(s=1.9, accent=img.hexrgb("#a66bff"), head_hook=_giant_head, body_hook=_giant_body,
             near_hand_hook=_giant_fist_n, far_hand_hook=_giant_fist_f, head_r=11, neck=2, torso=68,
             upper=40, fore=40, thigh=36, shin=34, foot=22, w_upper=(30, 24), w_fore=(26, 22),
             w_thigh=(30, 24), w_shin=(24, 18), hand_r=14,
             profile=[(0.0, 22, 24), (0.35, 26, 30), (0.75, 36, 34), (1.0, 30, 20)],
             wlen=0, wstart=0)
GIANT_ST = dict(lean=22, head=-20, sh_n=30, el_n=40, sh_f=10, el_f=50, hip_n=20, kn_n=24, hip_f=-18, kn_f=26)


def giant_clips():
    st = GIANT_ST
    return [
        common.idle(st, 8, 6, breathe=4),
        common.run(st, 8, 8, stride=20, name="move", lean=4),
        swing("atk1", 9, 12, st, [
            (2.5, dict(lean=6, sh_n=-60, el_n=110, sh_f=60, el_f=60, hip_n=10, kn_n=30)),
            (4, dict(lean=34, sh_n=92, el_n=0, sh_f=-40, el_f=60, hip_n=45, kn_n=40, hip_f=-30, kn_f=10)),
            (6, dict(lean=30, sh_n=85, el_n=10, sh_f=-40, hip_n=45, kn_n=40, hip_f=-30))],
            hits=[4]),
        swing("atk2", 10, 12, st, [
            (3, dict(lean=10, sh_n=-40, el_n=60, sh_f=-30, el_f=30, hip_n=10, kn_n=30)),
            (5, dict(lean=24, sh_n=150, el_n=30, sh_f=-60, el_f=30, hip_n=40, kn_n=40, hip_f=-30, kn_f=10)),
            (7, dict(lean=20, sh_n=165, el_n=20, sh_f=-60, hip_n=40, kn_n=40, hip_f=-30))],
            hits=[5]),
        swing("atk3", 10, 12, st, [
            (3, dict(lean=-6, head=6, sh_n=-30, el_n=60, sh_f=60, el_f=50, hip_n=95, kn_n=80, hip_f=-6,
                     kn_f=10)),
            (5, dict(lean=26, head=-16, sh_n=40, el_n=40, sh_f=-40, el_f=40, hip_n=40, kn_n=20, hip_f=-30,
                     kn_f=40)),
            (7, dict(lean=24, head=-16, sh_n=40, el_n=40, sh_f=-40, el_f=40, hip_n=40, kn_n=20, hip_f=-30,
                     kn_f=40))],
            hits=[5]),
        swing("skill1", 12, 11, st, [
            (3, dict(lean=-10, head=5, sh_n=175, el_n=40, sh_f=-175, el_f=-40, kn_n=40, kn_f=40, y=-10)),
            (5, dict(lean=-12, head=8, sh_n=-170, el_n=30, sh_f=175, el_f=30, y=40, hip_n=40,
                     kn_n=70, hip_f=-30, kn_f=70)),
            (6, dict(lean=40, head=-20, sh_n=20, el_n=0, sh_f=-20, el_f=0, hip_n=70, kn_n=110, hip_f=-50,
                     kn_f=90, y=-5)),
            (9, dict(lean=38, head=-20, sh_n=18, el_n=0, sh_f=-18, el_f=0, hip_n=70, kn_n=110, hip_f=-50,
                     kn_f=90, y=-5))],
            hits=[6], effects=[6], fx=aura([0, 0.4, 0.8, 1, 1, 1, 0.6, 0.2])),
        swing("skill2", 12, 11, st, [
            (3, dict(lean=-16, head=10, sh_n=170, el_n=20, sh_f=160, el_f=20, kn_n=30, kn_f=30, hip_n=10)),
            (6, dict(lean=44, head=-20, sh_n=80, el_n=0, sh_f=70, el_f=10, hip_n=60, kn_n=60, hip_f=-40,
                     kn_f=20)),
            (9, dict(lean=40, head=-20, sh_n=60, el_n=10, sh_f=50, el_f=10, hip_n=60, kn_n=60, hip_f=-40,
                     kn_f=20))],
            hits=[6], fx=aura([0, 0.3, 0.6, 0.9, 0.9, 0.5])),
    ] + common.knockback_set(dict(st))


# ---------------------------------------------------------------------------------------------
# 2004: the naginata dancer


def _dancer_head(pt):
    s = pt.look.s
    c = pt.ink
    # long hair and a wide conical hat
    lean = pt.p["lean"] + pt.p["rot"]
    parts.ribbon(pt, pt.hp(-0.8, 0.2), -30 - lean * 0.4, 50 * s, 16 * s, 6 * s, pt.t, layer="core", a=0.0)
    parts.poly(c, [pt.hp(-2.6, 0.35), pt.hp(0.0, 1.7), pt.hp(2.6, 0.35), pt.hp(0.0, 0.75)])
    pt.fill(c, pt.look.ink)
    pt.light_line([pt.hp(-2.5, 0.35), pt.hp(0.0, 0.8), pt.hp(2.5, 0.35)], 1.6 * s, 6 * s, a=0.8)


def _dancer_body(pt):
    s = pt.look.s
    j = pt.j
    c = pt.ink
    # a long split skirt from the waist
    w0 = addv(j["pelvis"], j["up"], 0.25 * pt.look.torso * s)
    kn, kf = j["knee_n"], j["knee_f"]
    lo_n = addv(kn, d(pt.p["hip_n"] - pt.p["kn_n"] * 0.5), 20 * s)
    lo_f = addv(kf, d(pt.p["hip_f"] - pt.p["kn_f"] * 0.5), 20 * s)
    parts.poly(c, [addv(w0, j["perp"], -16 * s), addv(w0, j["perp"], 16 * s), addv(lo_n, (1, 0), 12 * s),
                   addv(lo_f, (-1, 0), 14 * s)])
    pt.fill(c, pt.look.ink)
    b0, _ = parts.band(pt, 0.22, 0.34)
    parts.ribbon(pt, b0, -60, 36 * s, 8 * s, 6 * s, pt.t + 0.4)
    parts.ribbon(pt, b0, -30, 30 * s, 6 * s, 5 * s, pt.t + 0.7, a=0.8)


def _dancer_weapon(pt, grip, angle, far):
    parts.pole(pt, grip, angle, 95, 55, head="naginata", head_len=44)


DANCER = Look(s=1.3, accent=img.hexrgb("#ff5ad1"), weapon=_dancer_weapon, head_hook=_dancer_head,
              body_hook=_dancer_body, head_r=13, torso=60, upper=33, fore=30, thigh=46, shin=46,
              w_upper=(11, 9), w_fore=(9, 7), w_thigh=(20, 13), w_shin=(13, 9), hand_r=5.5,
              profile=[(0.0, 15, 13), (0.3, 11, 9), (0.5, 9, 8), (0.78, 11, 14), (1.0, 11, 8)],
              wlen=140, wstart=90, trail_rgb=img.hexrgb("#ffa0e6"))
DANCER_ST = dict(lean=4, head=-2, sh_n=50, el_n=40, wp=140, two=40, hip_n=18, kn_n=14, hip_f=-22, kn_f=18)


def dancer_clips():
    st = DANCER_ST
    return [
        common.idle(st, 8, 8, breathe=3),
        common.run(st, 8, 13, stride=34, name="move", lean=12, carry=dict(sh_n=20, el_n=40, wp=110, two=40)),
        swing("atk1", 8, 16, st, [
            (1.5, dict(lean=-8, sh_n=10, el_n=60, wp=95, two=30, hip_n=10, kn_n=30)),
            (3, dict(lean=24, sh_n=95, el_n=0, wp=92, two=60, hip_n=55, kn_n=30, hip_f=-40, kn_f=10)),
            (5, dict(lean=20, sh_n=90, el_n=10, wp=92, two=60, hip_n=55, kn_n=30, hip_f=-40, kn_f=10))],
            hits=[3]),
        swing("atk2", 9, 15, st, [
            (2, dict(lean=-10, sh_n=160, el_n=20, wp=-150, two=40, kn_n=20)),
            (4, dict(lean=20, sh_n=80, el_n=20, wp=50, two=40, hip_n=40, kn_n=40, hip_f=-30, kn_f=10)),
            (6, dict(lean=16, sh_n=40, el_n=40, wp=0, two=40, hip_n=40, kn_n=40, hip_f=-30))],
            hits=[4], trail=[3, 4]),
        swing("atk3", 11, 15, st, [
            (2, dict(lean=0, sh_n=170, el_n=10, wp=180, two=30, kn_n=30, kn_f=30, y=-6)),
            (4, dict(lean=0, sh_n=175, el_n=10, wp=300, two=30, y=30, hip_n=40, kn_n=80,
                     hip_f=-20, kn_f=80, turn=180)),
            (6, dict(lean=20, sh_n=100, el_n=0, wp=450, two=30, hip_n=50, kn_n=40, hip_f=-40, kn_f=10,
                     turn=360)),
            (8, dict(lean=18, sh_n=90, el_n=10, wp=460, two=30, hip_n=50, kn_n=40, hip_f=-40, turn=360))],
            hits=[6], trail=[3, 4, 5, 6]),
        swing("skill1", 12, 12, st, [
            (2, dict(lean=-4, head=10, sh_n=175, el_n=0, wp=90, two=None, sh_f=150, el_f=20, hip_n=10,
                     kn_n=5, hip_f=-10, kn_f=5)),
            (4, dict(lean=-4, head=10, sh_n=175, el_n=0, wp=270, two=None, sh_f=150, el_f=20, hip_n=10,
                     kn_n=5, hip_f=-10, kn_f=5)),
            (6, dict(lean=-4, head=10, sh_n=175, el_n=0, wp=450, two=None, sh_f=150, el_f=20, hip_n=10,
                     kn_n=5, hip_f=-10, kn_f=5)),
            (8, dict(lean=30, sh_n=60, el_n=10, wp=20, two=40, hip_n=70, kn_n=90, hip_f=-30, kn_f=110))],
            effects=[6], trail=[3, 4, 5, 6], fx=aura([0, 0.3, 0.6, 0.9, 1, 1, 1, 0.6, 0.3])),
        swing("skill2", 12, 13, st, [
            (2, dict(lean=20, sh_n=20, el_n=60, wp=150, two=40, hip_n=60, kn_n=90, hip_f=-30, kn_f=90)),
            (4, dict(lean=-6, head=8, sh_n=170, el_n=10, wp=170, two=40, y=80, hip_n=70, kn_n=110, hip_f=10,
                     kn_f=120)),
            (6, dict(lean=30, sh_n=80, el_n=0, wp=55, two=60, hip_n=70, kn_n=90, hip_f=-40, kn_f=50)),
            (9, dict(lean=28, sh_n=78, el_n=0, wp=52, two=60, hip_n=70, kn_n=90, hip_f=-40, kn_f=50))],
            hits=[6], effects=[6], trail=[5, 6], fx=aura([0, 0.4, 0.8, 1, 1, 0.8, 0.5])),
    ] + common.knockback_set(dict(st, two=None))


# ---------------------------------------------------------------------------------------------
# 2005: the monk


def _monk_head(pt):
    s = pt.look.s
    c = pt.ink
    # bald head, big brows, a topknot of prayer flags and a string of glowing beads round the neck
    parts.poly(c, [pt.hp(0.3, 0.55), pt.hp(1.3, 0.45), pt.hp(0.9, 0.2)])
    pt.fill(c, pt.look.ink)
    for k in range(7):
        a = math.radians(-150 + k * 40)
        q = pt.hp(0.2 + 1.1 * math.cos(a) * 0.9, -1.25 + 0.55 * math.sin(a))
        for ctx, r, col, al in ((pt.glow, 5 * s, pt.look.accent, 0.8), (pt.core, 3 * s,
                                                                       img.mix(pt.look.accent, (1, 1, 1), 0.4), 1)):
            ctx.arc(*q, r, 0, 2 * math.pi)
            ctx.set_source_rgba(*col, al)
            ctx.fill()


def _monk_body(pt):
    s = pt.look.s
    j = pt.j
    c = pt.ink
    # wide robe to the knees and a sash over the shoulder
    w0 = addv(j["pelvis"], j["up"], 0.45 * pt.look.torso * s)
    kn, kf = j["knee_n"], j["knee_f"]
    parts.poly(c, [addv(w0, j["perp"], -26 * s), addv(w0, j["perp"], 26 * s), addv(kn, d(60), 16 * s),
                   addv(kn, d(0), 8 * s), addv(kf, d(-10), 8 * s), addv(kf, d(-70), 16 * s)])
    pt.fill(c, pt.look.ink)
    a = addv(addv(j["pelvis"], j["up"], 0.2 * pt.look.torso * s), j["perp"], 24 * s)
    b = addv(addv(j["pelvis"], j["up"], 0.95 * pt.look.torso * s), j["perp"], -18 * s)
    pt.light_line([a, b], 4 * s, 10 * s, a=0.7)


def _monk_weapon(pt, grip, angle, far):
    parts.pole(pt, grip, angle, 90, 80, head="rings", width=6)


MONK = Look(s=1.35, accent=img.hexrgb("#ffd54a"), weapon=_monk_weapon, head_hook=_monk_head,
            body_hook=_monk_body, head_r=15, torso=62, upper=34, fore=32, thigh=42, shin=42,
            w_upper=(18, 14), w_fore=(15, 11), w_thigh=(24, 18), w_shin=(16, 12), hand_r=7,
            profile=[(0.0, 22, 24), (0.35, 22, 26), (0.75, 22, 24), (1.0, 16, 12)],
            wlen=90, wstart=40, trail_rgb=img.hexrgb("#fff0a0"))
MONK_ST = dict(lean=6, head=-4, sh_n=55, el_n=35, wp=160, two=-30, bend_f=-1, hip_n=24, kn_n=24, hip_f=-20,
               kn_f=26)


def monk_clips():
    st = MONK_ST
    return [
        common.idle(st, 8, 7, breathe=3),
        common.run(st, 8, 12, stride=28, name="move", lean=8, carry=dict(sh_n=40, el_n=40, wp=150, two=-30)),
        swing("atk1", 8, 15, st, [
            (1.5, dict(lean=-6, sh_n=20, el_n=80, wp=95, two=-40, hip_n=10)),
            (3, dict(lean=26, sh_n=95, el_n=0, wp=90, two=-50, hip_n=55, kn_n=30, hip_f=-40, kn_f=10)),
            (5, dict(lean=22, sh_n=90, el_n=10, wp=90, two=-50, hip_n=55, kn_n=30, hip_f=-40, kn_f=10))],
            hits=[3]),
        swing("atk2", 9, 14, st, [
            (2, dict(lean=-14, head=10, sh_n=175, el_n=10, wp=-150, two=-40, kn_n=20)),
            (4, dict(lean=30, sh_n=80, el_n=10, wp=40, two=-40, hip_n=50, kn_n=50, hip_f=-30, kn_f=20)),
            (6, dict(lean=28, sh_n=70, el_n=20, wp=30, two=-40, hip_n=50, kn_n=50, hip_f=-30))],
            hits=[4], trail=[3, 4]),
        swing("atk3", 10, 15, st, [
            (2, dict(lean=0, sh_n=100, el_n=10, wp=90, two=-30, kn_n=40, kn_f=40, y=-10)),
            (4, dict(lean=10, sh_n=100, el_n=10, wp=270, two=-30, kn_n=60, kn_f=60, hip_n=50, y=-20)),
            (6, dict(lean=20, sh_n=95, el_n=10, wp=450, two=-30, hip_n=60, kn_n=50, hip_f=-40, kn_f=20)),
            (8, dict(lean=18, sh_n=90, el_n=10, wp=460, two=-30, hip_n=60, kn_n=50, hip_f=-40))],
            hits=[4, 6], trail=[3, 4, 5, 6]),
        swing("skill1", 12, 12, st, [
            (3, dict(lean=-2, head=12, sh_n=20, el_n=10, wp=180, two=None, sh_f=170, el_f=0, hip_n=20,
                     kn_n=10, hip_f=-20, kn_f=10)),
            (5, dict(lean=-4, head=14, sh_n=25, el_n=10, wp=182, two=None, sh_f=175, el_f=0, y=-4)),
            (6, dict(lean=20, head=-10, sh_n=60, el_n=20, wp=180, two=None, sh_f=100, el_f=0, hip_n=40,
                     kn_n=60, hip_f=-40, kn_f=60, y=-10)),
            (9, dict(lean=18, head=-10, sh_n=60, el_n=20, wp=180, two=None, sh_f=100, el_f=0, hip_n=40,
                     kn_n=60, hip_f=-40, kn_f=60, y=-10))],
            effects=[6], fx=aura([0.2, 0.5, 0.8, 1, 1, 1, 1, 0.8, 0.6, 0.4, 0.2, 0])),
        swing("skill2", 12, 14, st, [
            (2, dict(lean=10, sh_n=90, el_n=10, wp=90, two=-40, kn_n=40, kn_f=40, hip_n=30, hip_f=-20)),
            (4, dict(lean=10, sh_n=95, el_n=10, wp=270, two=-40, kn_n=30, kn_f=30, turn=180, y=16)),
            (6, dict(lean=10, sh_n=95, el_n=10, wp=450, two=-40, kn_n=30, kn_f=30, turn=360, y=16)),
            (8, dict(lean=24, sh_n=95, el_n=0, wp=630, two=-50, hip_n=55, kn_n=40, hip_f=-40, kn_f=10,
                     turn=540)),
            (10, dict(lean=20, sh_n=90, el_n=10, wp=640, two=-50, hip_n=55, kn_n=40, hip_f=-40, turn=720))],
            hits=[4, 8], trail=[3, 4, 5, 6, 7, 8], fx=aura([0, 0.3, 0.6, 0.9, 1, 1, 1, 0.9, 0.6, 0.3])),
    ] + common.knockback_set(dict(st, two=None))


# ---------------------------------------------------------------------------------------------
# 2006: the dark swordsman


def _dark_head(pt):
    c = pt.ink
    # wild swept-back hair, a single horn, burning eyes
    parts.poly(c, [pt.hp(-0.6, 0.9), pt.hp(-2.0, 1.1), pt.hp(-1.1, 0.5), pt.hp(-2.2, 0.2), pt.hp(-1.0, -0.1),
                   pt.hp(-1.8, -0.7), pt.hp(-0.7, -0.5)])
    pt.fill(c, pt.look.ink)
    parts.poly(c, [pt.hp(0.1, 0.8), pt.hp(0.5, 1.9), pt.hp(0.6, 0.7)])
    pt.fill(c, pt.look.ink)


def _dark_back(pt):
    s = pt.look.s
    j = pt.j
    # a tattered cloak from the shoulders, blowing back
    c = pt.ink
    sh = j["shoulder"]
    lean = pt.p["lean"] + pt.p["rot"]
    pts = [addv(sh, j["perp"], 8 * s)]
    for k in range(7):
        u = k / 6.0
        a = -55 - lean * 0.4 + 25 * u + 6 * math.sin(pt.t * 6.28 + u * 4)
        ln = (70 + 22 * (k % 2)) * s
        pts.append(addv(sh, d(a), ln))
    pts.append(addv(sh, j["perp"], -8 * s))
    parts.poly(c, pts)
    pt.fill(c, pt.look.far)
    for q in pts[1:-1:2]:
        pt.glow.arc(*q, 3 * s, 0, 2 * math.pi)
        pt.glow.set_source_rgba(*pt.look.accent, 0.6)
        pt.glow.fill()


def _dark_body(pt):
    s = pt.look.s
    b0, _ = parts.band(pt, 0.06, 0.18)
    j = pt.j
    a = addv(addv(j["pelvis"], j["up"], 0.3 * pt.look.torso * s), j["perp"], 12 * s)
    b = addv(addv(j["pelvis"], j["up"], 0.92 * pt.look.torso * s), j["perp"], 4 * s)
    pt.light_line([a, addv(a, (0, 1), 14 * s), b], 1.4 * s, 5 * s, a=0.7)


def _dark_weapon(pt, grip, angle, far):
    parts.blade(pt, grip, angle, 118, 7, curve=0.1, handle=22, guard=8, back_edge=True)


DARK = Look(s=1.3, accent=img.hexrgb("#ff2a3a"), weapon=_dark_weapon, head_hook=_dark_head, back_hook=_dark_back,
            body_hook=_dark_body, head_r=15, torso=64, w_thigh=(24, 18), w_shin=(17, 19), w_upper=(15, 12),
            w_fore=(12, 10), profile=[(0.0, 14, 13), (0.3, 11, 10), (0.72, 17, 16), (1.0, 14, 10)],
            wlen=124, wstart=70, trail_rgb=img.hexrgb("#ff6a6a"))
DARK_ST = dict(lean=10, head=-6, sh_n=-30, el_n=60, wp=-100, sh_f=30, el_f=60, hip_n=26, kn_n=26, hip_f=-22,
               kn_f=26)


def dark_clips():
    st = DARK_ST
    return [
        common.idle(st, 8, 7, breathe=3),
        common.run(st, 8, 13, stride=36, name="move", lean=14, carry=dict(sh_n=-45, el_n=40, wp=-115)),
        swing("atk1", 8, 16, st, [
            (1.5, dict(lean=0, sh_n=170, el_n=20, wp=-170, hip_n=14)),
            (3, dict(lean=26, sh_n=80, el_n=0, wp=60, hip_n=50, kn_n=30, hip_f=-35, kn_f=10, sh_f=-50)),
            (5, dict(lean=22, sh_n=40, el_n=40, wp=-10, hip_n=45, kn_n=30, hip_f=-30))],
            hits=[3], trail=[2, 3]),
        swing("atk2", 8, 16, st, [
            (1.5, dict(lean=20, sh_n=-20, el_n=30, wp=-20, kn_n=40, kn_f=40, y=-6)),
            (3, dict(lean=-2, sh_n=160, el_n=10, wp=175, hip_n=30, kn_n=10, hip_f=-22, sh_f=-40)),
            (5, dict(lean=-4, sh_n=170, el_n=30, wp=-150, hip_n=28, kn_n=10))],
            hits=[3], trail=[2, 3]),
        swing("atk3", 10, 15, st, [
            (2, dict(lean=-10, sh_n=175, el_n=40, wp=-140, two=12, kn_n=45, kn_f=45, y=-10)),
            (3.5, dict(lean=-4, sh_n=-175, el_n=30, wp=-160, two=12, y=40, hip_n=50, kn_n=80,
                       hip_f=-20, kn_f=90)),
            (5, dict(lean=36, sh_n=80, el_n=5, wp=55, two=12, hip_n=70, kn_n=70, hip_f=-40, kn_f=20)),
            (7, dict(lean=34, sh_n=70, el_n=5, wp=40, two=12, hip_n=70, kn_n=70, hip_f=-40, kn_f=20))],
            hits=[5], trail=[4, 5]),
        swing("skill1", 12, 13, st, [
            (2, dict(lean=20, head=-10, sh_n=-60, el_n=90, wp=-95, sh_f=120, el_f=30, hip_n=50, kn_n=70,
                     hip_f=-40, kn_f=60)),
            (4, dict(lean=24, head=-12, sh_n=-65, el_n=95, wp=-98, sh_f=125, el_f=30, hip_n=55, kn_n=75,
                     hip_f=-45, kn_f=60)),
            (6, dict(lean=40, sh_n=95, el_n=0, wp=95, hip_n=80, kn_n=50, hip_f=-70, kn_f=10, sh_f=-60)),
            (9, dict(lean=34, sh_n=110, el_n=20, wp=120, hip_n=75, kn_n=50, hip_f=-65, kn_f=10, sh_f=-60))],
            hits=[6], effects=[1], trail=[5, 6], fx=aura([0.3, 0.7, 1, 1, 1, 0.4])),
        swing("skill2", 12, 13, st, [
            (2, dict(lean=-8, sh_n=175, el_n=20, wp=185, two=12, kn_n=50, kn_f=50, y=-12)),
            (4, dict(lean=-4, sh_n=-175, el_n=30, wp=-150, two=12, y=70, hip_n=60, kn_n=100,
                     hip_f=-10, kn_f=110)),
            (6, dict(lean=44, sh_n=75, el_n=0, wp=60, two=12, hip_n=80, kn_n=80, hip_f=-50, kn_f=30)),
            (9, dict(lean=40, sh_n=65, el_n=0, wp=40, two=12, hip_n=80, kn_n=80, hip_f=-50, kn_f=30))],
            hits=[6], effects=[2], trail=[5, 6], fx=aura([0, 0.4, 0.8, 1, 1, 0.6, 0.3])),
    ] + common.knockback_set(dict(st))


# id -> (look, clips, sex)
ROSTER = {
    2001: (BRUTE, brute_clips, "man"),
    2002: (THROWER, thrower_clips, "woman"),
    2003: (GIANT, giant_clips, "man"),
    2004: (DANCER, dancer_clips, "woman"),
    2005: (MONK, monk_clips, "man"),
    2006: (DARK, dark_clips, "man"),
}
