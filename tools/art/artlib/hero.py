"""The hero: a lean swordsman with an azure rim light, a glowing headband and sash, a katana."""
import math

from . import img, parts, common
from .anim import Clip
from .rig import Look

ACCENT = img.hexrgb("#48b4ff")


def _head(pt):
    s = pt.look.s
    # topknot and the headband with two tails blowing back
    c = pt.ink
    top = pt.hp(-0.35, 0.95)
    c.arc(*top, 6 * s, 0, 2 * math.pi)
    pt.fill(c, pt.look.ink)
    # spiky fringe
    parts.poly(c, [pt.hp(-0.9, 0.5), pt.hp(-1.45, 0.1), pt.hp(-0.95, 0.05), pt.hp(-1.35, -0.35), pt.hp(-0.8, -0.3)])
    pt.fill(c, pt.look.ink)
    pt.light_line([pt.hp(-0.95, 0.38), pt.hp(0.2, 0.62), pt.hp(0.92, 0.45)], 2.4 * s, 7 * s)
    knot = pt.hp(-0.95, 0.35)
    ph = pt.t
    lean = pt.p["lean"] + pt.p["rot"]
    parts.ribbon(pt, knot, -100 - lean * 0.5, 34 * s, 5 * s, 5 * s, ph)
    parts.ribbon(pt, knot, -120 - lean * 0.5, 26 * s, 4 * s, 4 * s, ph + 0.3, a=0.8)


def _body(pt):
    s = pt.look.s
    b0, b1 = parts.band(pt, 0.05, 0.2)
    lean = pt.p["lean"] + pt.p["rot"]
    parts.ribbon(pt, b0, -70 - lean * 0.3, 30 * s, 7 * s, 5 * s, pt.t + 0.5)
    parts.ribbon(pt, b0, -50 - lean * 0.3, 24 * s, 6 * s, 4 * s, pt.t + 0.8, a=0.8)
    # shoulder guard on the near side
    j = pt.j
    c = pt.ink
    sh = j["sho_n"]
    c.arc(sh[0], sh[1], 9 * s, 0, 2 * math.pi)
    pt.fill(c, pt.look.ink)


def _weapon(pt, grip, angle, far):
    parts.blade(pt, grip, angle, 92, 6, curve=0.07, handle=18, guard=6)


LOOK = Look(s=1.25, accent=ACCENT, weapon=_weapon, head_hook=_head, body_hook=_body, wlen=98, wstart=55, w_thigh=(23, 18), w_shin=(17, 20), w_upper=(14, 11), w_fore=(11, 9),
            trail_rgb=img.hexrgb("#9fe0ff"),
            profile=[(0.0, 14, 13), (0.3, 11, 10), (0.72, 15, 15), (1.0, 13, 10)])

STANCE = dict(lean=8, head=-4, sh_n=40, el_n=50, wp=118, sh_f=-20, el_f=55, hip_n=22, kn_n=18, hip_f=-16,
              kn_f=22)


def _p(**kw):
    p = dict(STANCE)
    p.update(kw)
    return p


def _aura(level):
    def fx(pt, i):
        pt.p["aura"] = level(i)
    return fx


def clips():
    st = STANCE
    out = [
        common.idle(st, 8, 8),
        common.run(st, 8, 14, carry=dict(sh_n=-35, el_n=40, wp=-110)),
        Clip("atk1", 8, 16, keys=[
            (0, _p()),
            (1.5, _p(lean=-2, sh_n=-60, el_n=80, wp=-150, hip_n=14, kn_n=20, sh_f=30)),
            (3, _p(lean=22, sh_n=92, el_n=0, wp=92, hip_n=45, kn_n=30, hip_f=-30, kn_f=10, sh_f=-50)),
            (4.5, _p(lean=18, sh_n=70, el_n=50, wp=40, hip_n=40, kn_n=35, hip_f=-28, sh_f=-40)),
            (7, _p())], hits=[3], trail=[2, 3, 4]),
        Clip("atk2", 8, 16, keys=[
            (0, _p()),
            (1.5, _p(lean=20, sh_n=-10, el_n=30, wp=-30, kn_n=40, kn_f=40, y=-6)),
            (3, _p(lean=-4, sh_n=160, el_n=10, wp=175, hip_n=30, kn_n=10, hip_f=-22, sh_f=-40)),
            (4.5, _p(lean=-6, sh_n=170, el_n=30, wp=-150, hip_n=28, kn_n=10)),
            (7, _p())], hits=[3], trail=[2, 3, 4]),
        Clip("atk3", 10, 16, keys=[
            (0, _p()),
            (2, _p(lean=-10, sh_n=175, el_n=40, wp=-140, two=10, kn_n=45, kn_f=45, y=-10)),
            (3.5, _p(lean=-4, sh_n=-175, el_n=30, wp=-160, two=10, y=36, hip_n=50, kn_n=80,
                     hip_f=-20, kn_f=90)),
            (5, _p(lean=36, sh_n=80, el_n=5, wp=55, two=10, hip_n=70, kn_n=70, hip_f=-40, kn_f=20)),
            (7, _p(lean=34, sh_n=70, el_n=5, wp=40, two=10, hip_n=70, kn_n=70, hip_f=-40, kn_f=20)),
            (9, _p())], hits=[5], trail=[4, 5]),
        Clip("dodge", 8, 16, keys=[
            (0, _p()),
            (1, _p(lean=30, hip_n=90, kn_n=120, hip_f=60, kn_f=130, sh_n=40, el_n=100, wp=-60, sh_f=20, el_f=110)),
            (2.5, _p(rot=-120, lean=40, hip_n=110, kn_n=140, hip_f=90, kn_f=140, sh_n=40, el_n=110, wp=-60,
                     sh_f=30, el_f=110)),
            (4, _p(rot=-240, lean=40, hip_n=110, kn_n=140, hip_f=90, kn_f=140, sh_n=40, el_n=110, wp=-60,
                   sh_f=30, el_f=110)),
            (5.5, _p(rot=-360, lean=25, hip_n=80, kn_n=110, hip_f=-10, kn_f=100, sh_n=30, el_n=60, wp=-80,
                     y=-50)),
            (7, _p())]),
        Clip("skill1", 12, 14, fx=_aura(lambda i: [0.2, 0.6, 1.0, 1.0, 0.9, 0.3, 0, 0, 0, 0, 0, 0][i]), keys=[
            (0, _p()),
            (2, _p(lean=26, sh_n=-40, el_n=90, wp=-95, sh_f=30, el_f=100, hip_n=50, kn_n=70, hip_f=-40,
                   kn_f=60, head=-10)),
            (4, _p(lean=30, sh_n=-45, el_n=95, wp=-98, sh_f=35, el_f=100, hip_n=55, kn_n=75, hip_f=-45,
                   kn_f=60, head=-12)),
            (6, _p(lean=40, sh_n=95, el_n=0, wp=95, hip_n=80, kn_n=50, hip_f=-70, kn_f=10, sh_f=-60)),
            (9, _p(lean=34, sh_n=110, el_n=20, wp=120, hip_n=75, kn_n=50, hip_f=-65, kn_f=10, sh_f=-60)),
            (11, _p())], hits=[6], effects=[1], trail=[5, 6]),
        Clip("skill2", 12, 14, keys=[
            (0, _p()),
            (2, _p(sh_n=60, el_n=60, wp=-100, lean=16, kn_n=50, kn_f=50, hip_n=40, hip_f=-30, head=-10)),
            (3, _p(sh_n=95, el_n=0, wp=95, lean=4, kn_n=20, kn_f=20, turn=90, y=10)),
            (5, _p(sh_n=100, el_n=0, wp=100, lean=0, kn_n=20, kn_f=30, turn=270, y=24, hip_n=30, hip_f=-10)),
            (7, _p(sh_n=105, el_n=0, wp=105, lean=0, kn_n=20, kn_f=30, turn=450, y=24, hip_n=30, hip_f=-10)),
            (8, _p(sh_n=95, el_n=0, wp=92, lean=20, hip_n=45, kn_n=30, hip_f=-30, kn_f=10, turn=540)),
            (9, _p(sh_n=90, el_n=10, wp=90, lean=20, hip_n=45, kn_n=30, hip_f=-30, kn_f=10, turn=720)),
            (11, _p(turn=720))], effects=[4], trail=[4, 5, 6, 7, 8]),
        Clip("skill3", 12, 14, fx=_aura(lambda i: [0.2, 0.6, 1.0, 1.0, 1.0, 0.8, 0.5, 0.3, 0.2, 0, 0, 0][i]),
             keys=[
                 (0, _p()),
                 (2, _p(sh_n=178, el_n=0, wp=180, two=12, lean=-6, head=15, hip_n=10, kn_n=5, hip_f=-10,
                        kn_f=5)),
                 (5, _p(sh_n=178, el_n=0, wp=182, two=12, lean=-8, head=18, hip_n=10, kn_n=5, hip_f=-10,
                        kn_f=5)),
                 (7, _p(sh_n=120, el_n=10, wp=150, two=12, lean=10, y=30, hip_n=40, kn_n=70,
                        hip_f=-20, kn_f=80)),
                 (8, _p(sh_n=40, el_n=10, wp=5, two=12, lean=40, hip_n=90, kn_n=100, hip_f=-20, kn_f=130,
                        head=-20)),
                 (10, _p(sh_n=40, el_n=10, wp=5, two=12, lean=38, hip_n=90, kn_n=100, hip_f=-20, kn_f=130,
                         head=-20)),
                 (11, _p())], hits=[8], effects=[2], trail=[7, 8]),
    ]
    out += common.knockback_set(dict(st))
    return out
