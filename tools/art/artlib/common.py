"""Clips every fighter shares (hurt, knock-back phases, getting up, death, idle and run cycles),
shaped by the fighter's own stance: a dict of pose values for its guard and how it holds its weapon.
"""
import math

from .anim import Clip


def idle(st, n=8, fps=8, breathe=3.0, name="idle"):
    def fn(f, n):
        ph = 2 * math.pi * f / n
        b = math.sin(ph)
        p = dict(st)
        p["y"] = st.get("y", 0) - breathe * (0.5 - 0.5 * math.cos(ph))
        p["kn_n"] = st.get("kn_n", 10) + breathe * 1.5 * (0.5 - 0.5 * math.cos(ph))
        p["kn_f"] = st.get("kn_f", 10) + breathe * 1.5 * (0.5 - 0.5 * math.cos(ph))
        p["lean"] = st.get("lean", 5) + 1.5 * b
        p["sh_n"] = st.get("sh_n", 20) + 3 * b
        p["sh_f"] = st.get("sh_f", -10) - 2 * b
        p["wp"] = st.get("wp", 120) + 2 * b
        p["head"] = st.get("head", 0) - 1.5 * b
        return p
    return Clip(name, n, fps, loop=True, fn=fn)


def run(st, n=8, fps=14, stride=36, name="run", arms=True, lean=14, carry=None):
    """A run (or a heavier walk with a small stride) cycle; carry keeps the weapon arm fixed."""
    def fn(f, n):
        ph = 2 * math.pi * f / n
        s = math.sin(ph)
        p = dict(st)
        p.update(lean=st.get("lean", 5) + lean, head=-lean * 0.6)
        p["hip_n"] = stride * s
        p["hip_f"] = -stride * s
        p["kn_n"] = 15 + 55 * max(0.0, -math.cos(ph + 0.9)) * (stride / 36.0)
        p["kn_f"] = 15 + 55 * max(0.0, math.cos(ph + 0.9)) * (stride / 36.0)
        p["y"] = -4 * abs(math.cos(ph)) * (stride / 36.0)
        p["ground"] = True
        if arms:
            p["sh_f"] = 30 * s
            p["el_f"] = 70
        if carry:
            p.update(carry)
        else:
            p["sh_n"] = -25 * s
            p["el_n"] = 60
        return p
    return Clip(name, n, fps, loop=True, fn=fn)


def damage(st, n=6, fps=14):
    k0 = dict(st)
    k1 = dict(st, lean=-22, head=-20, sh_n=-40, el_n=40, sh_f=-60, el_f=30, kn_n=25, kn_f=10,
              hip_n=25, hip_f=-20, wp=st.get("wp", 120) - 40, x=-6, eye=0.4)
    k2 = dict(st, lean=-12, head=-8, sh_n=-10, el_n=40, sh_f=-30, el_f=30, kn_n=25, kn_f=20, x=-4)
    return Clip("damage", n, fps, keys=[(0, k0), (1, k1), (3, k2), (n - 1, k0)])


def _air(st, **kw):
    p = dict(st)
    p.update(y=40)
    p.update(kw)
    return p


def rise(st, n=4, fps=10):
    """Flung upwards and back: arched, limbs trailing."""
    a = _air(st, rot=-25, lean=-18, head=-25, sh_n=-120, el_n=30, sh_f=-150, el_f=20, hip_n=30, kn_n=40,
             hip_f=-10, kn_f=60, wp=st.get("wp", 120) + 40, eye=0.3)
    b = _air(st, rot=-40, lean=-24, head=-30, sh_n=-135, el_n=20, sh_f=-160, el_f=30, hip_n=45, kn_n=30,
             hip_f=5, kn_f=70, wp=st.get("wp", 120) + 60, eye=0.3)
    return Clip("rise", n, fps, loop=True, keys=[(0, a), (2, b)])


def fall(st, n=4, fps=10):
    """Coming down on the back, legs up."""
    a = _air(st, y=30, rot=-70, lean=-10, head=-20, sh_n=-170, el_n=20, sh_f=160, el_f=30, hip_n=70, kn_n=50,
             hip_f=40, kn_f=80, wp=st.get("wp", 120) + 90, eye=0.3)
    b = _air(st, y=30, rot=-82, lean=-14, head=-25, sh_n=170, el_n=20, sh_f=150, el_f=40, hip_n=80, kn_n=40,
             hip_f=50, kn_f=70, wp=st.get("wp", 120) + 100, eye=0.3)
    return Clip("fall", n, fps, loop=True, keys=[(0, a), (2, b)])


def lying_pose(st, breath=0.0):
    p = dict(st)
    p.update(ground=True, y=0, rot=-90, lean=-4, head=-10 + breath, sh_n=-175, el_n=10, sh_f=-150, el_f=20,
             hip_n=12, kn_n=20, hip_f=-2, kn_f=35, wp=-178, eye=0.0, two=None, wp_f=st.get("wp_f") and -70)
    return p


def bounce(st, n=4, fps=12):
    """Slamming into the ground: squashed flat, limbs thrown up."""
    a = dict(lying_pose(st), rot=-84, squash=0.86, sh_n=160, sh_f=140, hip_n=50, kn_n=40, hip_f=70, kn_f=60)
    b = dict(lying_pose(st), rot=-78, y=14, ground=True, sh_n=-160, hip_n=40, kn_n=30, hip_f=30, kn_f=60)
    return Clip("bounce", n, fps, keys=[(0, a), (1.5, b), (n - 1, dict(lying_pose(st), rot=-86))])


def lying(st, n=4, fps=6):
    return Clip("lying", n, fps, loop=True, keys=[(0, lying_pose(st)), (2, lying_pose(st, 4))])


def get_up(st, n=8, fps=12):
    lie = lying_pose(st)
    sit = dict(st, ground=True, rot=-30, lean=-10, head=10, sh_n=-50, el_n=10, sh_f=-80, el_f=10, hip_n=85,
               kn_n=60, hip_f=60, kn_f=120, wp=-120, eye=0.7)
    kneel = dict(st, ground=True, rot=0, lean=30, head=-10, sh_n=30, el_n=40, sh_f=-20, el_f=30, hip_n=80,
                 kn_n=95, hip_f=-10, kn_f=100, y=-50, eye=1.0, wp=-190)
    # the weapon comes back over the top (never through the ground): end at the guard angle - 360
    end = dict(st, wp=(st.get("wp", 120) % 360) - 360)
    return Clip("getUp", n, fps, keys=[(0, lie), (2, sit), (5, kneel), (n - 1, end)])


def dead(st, n=10, fps=12):
    hit = dict(st, lean=-25, head=-30, sh_n=-60, el_n=40, sh_f=-80, el_f=30, kn_n=30, hip_n=20, eye=0.5)
    knees = dict(st, ground=True, lean=10, head=25, sh_n=-10, el_n=10, sh_f=-20, el_f=10, hip_n=90, kn_n=140,
                 hip_f=80, kn_f=150, y=0, eye=0.3, wp=110)
    topple = dict(st, ground=True, rot=-50, lean=-5, head=-15, sh_n=-100, el_n=10, sh_f=-130, el_f=10,
                  hip_n=60, kn_n=80, hip_f=40, kn_f=100, eye=0.1, wp=220)
    down = dict(lying_pose(st), eye=0.0, sh_n=-150, sh_f=-120, wp=182)
    return Clip("dead", n, fps, keys=[(0, dict(st)), (1, hit), (4, knees), (6, topple), (8, down),
                                      (n - 1, down)])


def knockback_set(st):
    return [damage(st), rise(st), fall(st), bounce(st), lying(st), get_up(st), dead(st)]
