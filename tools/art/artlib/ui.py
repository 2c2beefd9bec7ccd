"""The interface: bars, buttons, joystick, panels, grades, selection screens, logos and icons.

Flat dark panels with cream ink strokes; accents in azure (the hero), seal red and gold.
"""
import copy
import math
import os

import cairo
import numpy as np

from . import img, brush, contact, anim, hero, bosses, backdrops
from .rig import Painter

INK = img.hexrgb("#10131c")
PAPER = img.hexrgb("#efe6d2")
AZURE = img.hexrgb("#48b4ff")
RED = img.hexrgb("#e0483c")
GOLD = img.hexrgb("#ffcf4a")
FONT = "DejaVu Sans"


class Sink:
    """Collects written pictures for the review sheet."""

    def __init__(self, res_root):
        self.root = os.path.join(res_root, "Sprites")
        self.items = []

    def single(self, rel, arr, border=None, pivot=None):
        img.write_single(os.path.join(self.root, rel), arr, pivot, border=border)
        self.items.append((rel.split("/")[-1], arr))

    def sheet(self, rel, frames):
        img.write_sheet(os.path.join(self.root, rel), frames)
        self.items.append((rel.split("/")[-1], frames[0].arr))


def canvas(w, h):
    s = img.surface(w, h)
    c = cairo.Context(s)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    return s, c


def rrect(c, x, y, w, h, r):
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def glow_of(s, rgb_radius=6, k=1.0):
    a = img.to_array(s)
    return img.add(a, img.blur(a, rgb_radius), k)


def text(c, x, y, t, size, rgb, bold=True, align=0.5, a=1.0):
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    ext = c.text_extents(t)
    c.move_to(x - ext.x_advance * align, y + ext.height / 2 - (ext.height + ext.y_bearing))
    c.set_source_rgba(*rgb, a)
    c.show_text(t)


def panel(w, h, title=None, accent=AZURE, seed=1):
    s, c = canvas(w, h)
    rrect(c, 6, 6, w - 12, h - 12, 22)
    c.set_source_rgba(*INK, 0.94)
    c.fill_preserve()
    c.set_source_rgba(*PAPER, 0.35)
    c.set_line_width(2)
    c.stroke()
    rrect(c, 16, 16, w - 32, h - 32, 14)
    c.set_source_rgba(*accent, 0.25)
    c.set_line_width(1.5)
    c.stroke()
    if title:
        c.set_source_rgba(*accent, 0.9)
        brush.stroke(c, [(w * 0.2, 70), (w * 0.5, 62), (w * 0.8, 72)], 46, seed=seed)
        text(c, w / 2 + 3, 69, title, 40, INK)
        text(c, w / 2, 66, title, 40, PAPER)
    return img.to_array(s)


# ---- glyphs (centred at 0,0 in a unit box of radius 1) ------------------------------------------

def g_sword(c, r):
    brush.stroke(c, [(-0.7 * r, 0.7 * r), (0, 0), (0.75 * r, -0.75 * r)], 0.22 * r, seed=3, dry=False)
    c.set_line_width(0.12 * r)
    c.move_to(-0.55 * r, 0.25 * r)
    c.line_to(-0.25 * r, 0.55 * r)
    c.stroke()


def g_dodge(c, r):
    c.set_line_width(0.14 * r)
    c.arc(0.1 * r, 0, 0.55 * r, 2.4, 5.6)
    c.stroke()
    c.move_to(0.55 * r, -0.55 * r)
    c.line_to(0.5 * r, -0.05 * r)
    c.line_to(0.05 * r, -0.35 * r)
    c.close_path()
    c.fill()
    for k in range(3):
        c.move_to(-0.85 * r, (0.1 + k * 0.22) * r)
        c.line_to(-0.45 * r, (0.1 + k * 0.22) * r)
        c.stroke()


def g_skill1(c, r):
    # a lightning-quick draw: a zigzag slash with a point of light
    brush.stroke(c, [(-0.75 * r, 0.45 * r), (-0.1 * r, 0.15 * r), (0.1 * r, -0.15 * r), (0.75 * r, -0.45 * r)],
                 0.3 * r, seed=5, dry=False)
    c.arc(0.55 * r, 0.45 * r, 0.12 * r, 0, 2 * math.pi)
    c.fill()


def g_skill2(c, r):
    c.set_line_width(0.12 * r)
    for k in range(3):
        c.save()
        c.scale(1, 0.45)
        c.arc(0, (0.9 - k * 0.9) * r, (0.75 - k * 0.18) * r, 0.3 + k, 4.6 + k)
        c.restore()
        c.stroke()


def g_skill3(c, r):
    for k, x in enumerate((-0.45, 0.0, 0.45)):
        y0 = -0.75 * r + (0.15 * r if k != 1 else 0)
        c.move_to(x * r, 0.75 * r)
        c.line_to((x - 0.1) * r, y0 + 0.3 * r)
        c.line_to(x * r, y0)
        c.line_to((x + 0.1) * r, y0 + 0.3 * r)
        c.close_path()
        c.fill()


def g_pause(c, r):
    for x in (-0.3, 0.3):
        rrect(c, (x - 0.13) * r, -0.5 * r, 0.26 * r, 1.0 * r, 0.06 * r)
        c.fill()


def g_play(c, r):
    c.move_to(-0.35 * r, -0.55 * r)
    c.line_to(0.6 * r, 0)
    c.line_to(-0.35 * r, 0.55 * r)
    c.close_path()
    c.fill()


def g_restart(c, r):
    c.set_line_width(0.16 * r)
    c.arc(0, 0, 0.5 * r, -1.2, 4.0)
    c.stroke()
    c.move_to(0.05 * r, -0.85 * r)
    c.line_to(0.45 * r, -0.5 * r)
    c.line_to(0.0, -0.2 * r)
    c.close_path()
    c.fill()


def g_home(c, r):
    c.move_to(-0.65 * r, 0)
    c.line_to(0, -0.6 * r)
    c.line_to(0.65 * r, 0)
    c.line_to(0.45 * r, 0)
    c.line_to(0.45 * r, 0.55 * r)
    c.line_to(-0.45 * r, 0.55 * r)
    c.line_to(-0.45 * r, 0)
    c.close_path()
    c.fill()


def g_arrow(c, r, right=True):
    k = 1 if right else -1
    c.move_to(-0.3 * r * k, -0.6 * r)
    c.line_to(0.45 * r * k, 0)
    c.line_to(-0.3 * r * k, 0.6 * r)
    c.line_to(-0.05 * r * k, 0)
    c.close_path()
    c.fill()


def g_speaker(c, r, on=True):
    c.move_to(-0.6 * r, -0.22 * r)
    c.line_to(-0.3 * r, -0.22 * r)
    c.line_to(0.05 * r, -0.55 * r)
    c.line_to(0.05 * r, 0.55 * r)
    c.line_to(-0.3 * r, 0.22 * r)
    c.line_to(-0.6 * r, 0.22 * r)
    c.close_path()
    c.fill()
    c.set_line_width(0.1 * r)
    if on:
        for rr in (0.3, 0.55):
            c.arc(0.05 * r, 0, rr * r, -0.8, 0.8)
            c.stroke()
    else:
        c.move_to(0.3 * r, -0.3 * r)
        c.line_to(0.75 * r, 0.3 * r)
        c.move_to(0.75 * r, -0.3 * r)
        c.line_to(0.3 * r, 0.3 * r)
        c.stroke()


def g_note(c, r, on=True):
    c.set_line_width(0.1 * r)
    for x in (-0.35, 0.4):
        c.save()
        c.translate(x * r, 0.45 * r)
        c.scale(0.2 * r, 0.15 * r)
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.restore()
        c.fill()
    c.move_to(-0.17 * r, 0.45 * r)
    c.line_to(-0.17 * r, -0.55 * r)
    c.line_to(0.58 * r, -0.7 * r)
    c.line_to(0.58 * r, 0.3 * r)
    c.stroke()
    if not on:
        c.set_line_width(0.13 * r)
        c.move_to(-0.7 * r, -0.7 * r)
        c.line_to(0.75 * r, 0.75 * r)
        c.stroke()


def g_lock(c, r):
    c.set_line_width(0.16 * r)
    c.arc(0, -0.15 * r, 0.35 * r, math.pi, 0)
    c.line_to(0.35 * r, 0.0)
    c.move_to(-0.35 * r, 0.0)
    c.line_to(-0.35 * r, -0.15 * r)
    c.stroke()
    rrect(c, -0.55 * r, -0.05 * r, 1.1 * r, 0.8 * r, 0.1 * r)
    c.fill()


def g_plus(c, r):
    c.set_line_width(0.2 * r)
    c.move_to(0, -0.55 * r)
    c.line_to(0, 0.55 * r)
    c.move_to(-0.55 * r, 0)
    c.line_to(0.55 * r, 0)
    c.stroke()


def round_button(size, glyph, accent, ring=True, fill_a=0.85, glyph_rgb=PAPER):
    s, c = canvas(size + 24, size + 24)
    cx = cy = (size + 24) / 2.0
    r = size / 2.0
    c.arc(cx, cy, r, 0, 2 * math.pi)
    g = cairo.RadialGradient(cx, cy - r * 0.4, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *img.mix(INK, accent, 0.25), fill_a)
    g.add_color_stop_rgba(1, *INK, fill_a)
    c.set_source(g)
    c.fill()
    if ring:
        c.arc(cx, cy, r - 3, 0, 2 * math.pi)
        c.set_source_rgba(*accent, 0.95)
        c.set_line_width(5)
        c.stroke()
        c.arc(cx, cy, r - 11, 0.3, 2.6)
        c.set_source_rgba(*PAPER, 0.25)
        c.set_line_width(2)
        c.stroke()
    if glyph:
        c.save()
        c.translate(cx, cy)
        c.set_source_rgba(*glyph_rgb, 1)
        glyph(c, r * 0.62)
        c.restore()
    return glow_of(s, 5, 0.6)


def wide_button(label, accent=AZURE, w=320, h=96, seed=2):
    s, c = canvas(w, h)
    rrect(c, 6, 8, w - 12, h - 16, (h - 16) / 2)
    c.set_source_rgba(*INK, 0.92)
    c.fill_preserve()
    c.set_source_rgba(*accent, 0.9)
    c.set_line_width(3)
    c.stroke()
    c.set_source_rgba(*accent, 0.35)
    brush.stroke(c, [(w * 0.15, h * 0.62), (w * 0.5, h * 0.55), (w * 0.85, h * 0.6)], h * 0.4, seed=seed)
    text(c, w / 2, h / 2, label, h * 0.36, PAPER)
    return img.to_array(s)


def bar(w, h, rgb, frame):
    s, c = canvas(w, h)
    r = h / 2.0
    if frame:
        rrect(c, 1, 1, w - 2, h - 2, r - 1)
        c.set_source_rgba(*INK, 0.9)
        c.fill_preserve()
        c.set_source_rgba(*PAPER, 0.7)
        c.set_line_width(2.5)
        c.stroke()
    else:
        rrect(c, 0, 0, w, h, r)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *img.mix(rgb, (1, 1, 1), 0.45), 1)
        g.add_color_stop_rgba(0.45, *rgb, 1)
        g.add_color_stop_rgba(1, *img.mix(rgb, INK, 0.45), 1)
        c.set_source(g)
        c.fill()
    return img.to_array(s)


# ---- grade letters: brush strokes in unit coordinates (y down) ---------------------------------
LETTERS = {
    "S": [[(0.78, 0.2), (0.5, 0.08), (0.25, 0.22), (0.35, 0.45), (0.68, 0.55), (0.72, 0.8), (0.45, 0.92),
           (0.18, 0.8)]],
    "A": [[(0.5, 0.08), (0.32, 0.5), (0.14, 0.92)], [(0.5, 0.08), (0.68, 0.5), (0.88, 0.92)],
          [(0.28, 0.62), (0.5, 0.6), (0.74, 0.64)]],
    "B": [[(0.25, 0.08), (0.26, 0.5), (0.25, 0.92)],
          [(0.25, 0.1), (0.62, 0.12), (0.68, 0.3), (0.5, 0.47), (0.3, 0.5)],
          [(0.3, 0.5), (0.72, 0.55), (0.76, 0.78), (0.55, 0.92), (0.25, 0.9)]],
    "C": [[(0.8, 0.2), (0.55, 0.08), (0.25, 0.25), (0.2, 0.6), (0.4, 0.9), (0.8, 0.82)]],
    "D": [[(0.25, 0.08), (0.26, 0.5), (0.25, 0.92)],
          [(0.25, 0.1), (0.6, 0.14), (0.8, 0.45), (0.7, 0.8), (0.3, 0.92)]],
}
GRADE_RGB = {"S": GOLD, "A": RED, "B": AZURE, "C": img.hexrgb("#5fd38a"), "D": img.hexrgb("#9aa0b0")}


def grade(letter, size=220):
    rgb = GRADE_RGB[letter]
    s, c = canvas(size, size)
    c.set_source_rgba(*rgb, 0.9)
    brush.splash(c, size / 2, size / 2, size * 0.36, seed=ord(letter))
    splash = img.to_array(s)
    s, c = canvas(size, size)
    c.set_source_rgba(*INK, 1)
    for k, stroke in enumerate(LETTERS[letter]):
        pts = [(12 + x * (size - 24), 12 + y * (size - 24)) for x, y in stroke]
        brush.stroke(c, pts, size * 0.14, seed=ord(letter) * 10 + k, dry=False)
    ink = img.to_array(s)
    # a paper-white edge round the ink letter so that it reads on dark panels and on the splash
    edge = np.clip(img.blur(ink[..., 3:4], 2.5)[..., 0] * 2.2, 0, 1)
    return img.over(img.over(splash, img.colour_layer(edge * 0.95, PAPER)), ink)


# ---- fighter-based pictures ---------------------------------------------------------------------

def fighter_frame(look, clip, i, scale=1.0):
    lk = copy.copy(look)
    lk.s = look.s * scale
    return anim.render_clip(lk, anim.Clip(clip.name, 1, 1, keys=[(0, clip.pose(i))]))[0]


def head_device(look, pose, w, h, cx, gy):
    pt = Painter(look, pose, 1, 1, cx, gy)
    return pt.device(pt.j["head"]), pt.device(pt.j["chest"])


def portrait(look, clip, accent, size=128, zoom=1.0):
    """A bust in a round plate: the fighter's idle pose, cropped around the head and shoulders."""
    lk = copy.copy(look)
    lk.s = look.s * zoom
    lk.weapon = None  # the face, not the weapon
    s = lk.s
    w, h = int(760 * s), int(620 * s)
    cx, gy = w // 2, h - int(70 * s)
    pose = clip.pose(0)
    pt = Painter(lk, pose, w, h, cx, gy)
    arr = pt.render()
    hx, hy = pt.device(pt.j["head"])
    chx, chy = pt.device(pt.j["chest"])
    mx, my = (hx * 0.6 + chx * 0.4), (hy * 0.6 + chy * 0.4)
    out_s, c = canvas(size, size)
    r = size / 2.0
    g = cairo.RadialGradient(r, r * 0.7, 0, r, r, r)
    g.add_color_stop_rgba(0, *img.mix(accent, INK, 0.35), 1)
    g.add_color_stop_rgba(1, *img.mix(accent, INK, 0.8), 1)
    c.arc(r, r, r - 2, 0, 2 * math.pi)
    c.set_source(g)
    c.fill()
    c.arc(r, r, r - 2, 0, 2 * math.pi)
    c.clip()
    c.set_source_surface(img.from_array(arr), r - mx, r * 1.05 - my)
    c.paint()
    c.reset_clip()
    c.arc(r, r, r - 3, 0, 2 * math.pi)
    c.set_source_rgba(*accent, 1)
    c.set_line_width(4)
    c.stroke()
    return img.to_array(out_s)


def silhouette(arr, rgb=img.hexrgb("#1b1e2a"), rim=img.hexrgb("#565d78")):
    a = arr[..., 3]
    flat = img.colour_layer(a, rgb)
    edge = np.clip(a - img.shift(a, 3, 3), 0, 1)
    return img.over(flat, img.colour_layer(edge * 0.8, rim))


def bake(res_root, docs):
    out = Sink(res_root)
    # status bars
    out.single("UI/hp_frame", bar(420, 34, None, True), border=(17, 17, 17, 17))
    out.single("UI/hp_fill", bar(410, 24, img.hexrgb("#e24a3c"), False), border=(12, 12, 12, 12))
    out.single("UI/mp_frame", bar(420, 26, None, True), border=(13, 13, 13, 13))
    out.single("UI/mp_fill", bar(410, 16, img.hexrgb("#3f9dff"), False), border=(8, 8, 8, 8))
    out.single("UI/boss_hp_fill", bar(410, 24, img.hexrgb("#c43ce2"), False), border=(12, 12, 12, 12))
    s, c = canvas(150, 150)
    c.arc(75, 75, 66, 0, 2 * math.pi)
    c.set_source_rgba(*PAPER, 0.9)
    c.set_line_width(6)
    c.stroke()
    c.arc(75, 75, 72, 0, 2 * math.pi)
    c.set_source_rgba(*RED, 0.9)
    c.set_line_width(3)
    c.stroke()
    for a in (0, math.pi / 2, math.pi, 1.5 * math.pi):
        c.save()
        c.translate(75 + math.cos(a) * 70, 75 + math.sin(a) * 70)
        c.rotate(a + math.pi / 4)
        c.rectangle(-7, -7, 14, 14)
        c.set_source_rgba(*RED, 1)
        c.fill()
        c.restore()
    out.single("UI/boss_icon_frame", img.to_array(s))
    # action pad
    out.single("UI/btn_attack", round_button(190, g_sword, RED))
    out.single("UI/btn_dodge", round_button(130, g_dodge, PAPER))
    out.single("UI/btn_skill1", round_button(130, g_skill1, AZURE))
    out.single("UI/btn_skill2", round_button(130, g_skill2, img.hexrgb("#7fe0d0")))
    out.single("UI/btn_skill3", round_button(130, g_skill3, GOLD))
    s, c = canvas(154, 154)
    c.arc(77, 77, 65, 0, 2 * math.pi)
    c.set_source_rgba(0, 0, 0, 0.62)
    c.fill()
    out.single("UI/btn_cd_mask", img.to_array(s))
    # joystick
    s, c = canvas(280, 280)
    c.arc(140, 140, 130, 0, 2 * math.pi)
    c.set_source_rgba(*INK, 0.45)
    c.fill_preserve()
    c.set_source_rgba(*PAPER, 0.5)
    c.set_line_width(3)
    c.stroke()
    for k in range(4):
        a = k * math.pi / 2
        c.save()
        c.translate(140 + math.cos(a) * 108, 140 + math.sin(a) * 108)
        c.rotate(a)
        c.move_to(10, 0)
        c.line_to(-6, -10)
        c.line_to(-6, 10)
        c.close_path()
        c.set_source_rgba(*PAPER, 0.6)
        c.fill()
        c.restore()
    out.single("UI/joystick_base", img.to_array(s))
    out.single("UI/joystick_thumb", round_button(100, None, PAPER, fill_a=0.7))
    out.single("UI/joystick_thumb_drag", round_button(110, None, AZURE, fill_a=0.85))
    # pause and switches
    out.single("UI/btn_pause", round_button(90, g_pause, PAPER))
    out.single("UI/btn_resume", round_button(110, g_play, AZURE))
    out.single("UI/btn_restart", round_button(110, g_restart, GOLD))
    out.single("UI/btn_menu", round_button(110, g_home, PAPER))
    out.single("UI/btn_continue", round_button(110, lambda c, r: g_arrow(c, r, True), RED))
    out.single("UI/pause_panel", panel(560, 420, "PAUSED"), border=(48, 48, 48, 110))
    out.single("UI/sound_on", round_button(100, lambda c, r: g_speaker(c, r, True), AZURE))
    out.single("UI/sound_off", round_button(100, lambda c, r: g_speaker(c, r, False), img.hexrgb("#6a6f80"),
                                            glyph_rgb=img.hexrgb("#9aa0b0")))
    out.single("UI/music_on", round_button(100, lambda c, r: g_note(c, r, True), AZURE))
    out.single("UI/music_off", round_button(100, lambda c, r: g_note(c, r, False), img.hexrgb("#6a6f80"),
                                            glyph_rgb=img.hexrgb("#9aa0b0")))
    # results
    out.single("UI/win_panel", panel(700, 480, "VICTORY", GOLD, seed=4))
    out.single("UI/lose_panel", panel(700, 480, "DEFEAT", RED, seed=6))
    for L in "SABCD":
        out.single("UI/grade_%s" % L, grade(L))
    # ready / go
    for name, t, rgb in (("ready", "READY", PAPER), ("go", "GO!", RED)):
        s, c = canvas(520, 200)
        c.set_source_rgba(*rgb, 0.9 if name == "go" else 0.25)
        brush.stroke(c, [(40, 120), (260, 100), (480, 115)], 110, seed=len(t))
        text(c, 260, 100, t, 120, PAPER if name == "go" else rgb)
        out.single("UI/" + name, img.to_array(s))
    # menu and loading
    out.single("UI/btn_start", wide_button("START", RED, seed=8))
    out.single("UI/btn_more", wide_button("MORE", AZURE, seed=9))
    out.single("UI/btn_exit", wide_button("EXIT", img.hexrgb("#6a6f80"), seed=10))
    out.single("UI/btn_back", round_button(100, lambda c, r: g_arrow(c, r, False), PAPER))
    out.single("UI/loading_frame", bar(820, 30, None, True), border=(15, 15, 15, 15))
    out.single("UI/loading_fill", bar(810, 20, AZURE, False), border=(10, 10, 10, 10))
    out.single("UI/title", title_art(960, 320))
    out.single("UI/splash_logo", logo_art(640, 640))
    # selection screens
    out.single("UI/select_disc", disc_art(720))
    out.single("UI/lock", round_button(90, g_lock, img.hexrgb("#6a6f80"), fill_a=0.9))
    vs, vs_bg, vs_knife = vs_art()
    out.single("UI/vs", vs)
    out.single("UI/vs_bg", vs_bg)
    out.single("UI/vs_knife", vs_knife)
    s, c = canvas(300, 300)
    for k in range(12):
        a0 = k * math.pi / 6
        c.arc(150, 150, 130, a0 + 0.08, a0 + 0.44)
        c.set_source_rgba(*GOLD, 1)
        c.set_line_width(8)
        c.stroke()
    out.single("UI/card_ring", glow_of(s, 8, 1.2))
    out.single("UI/card_lock", round_button(110, g_lock, img.hexrgb("#6a6f80"), fill_a=0.9))
    out.single("UI/btn_left", round_button(100, lambda c, r: g_arrow(c, r, False), PAPER))
    out.single("UI/btn_right", round_button(100, lambda c, r: g_arrow(c, r, True), PAPER))
    out.single("UI/card", card_art(None, None))
    out.single("UI/card_more", card_art(None, g_plus))
    # bosses: icons, plates, cards, previews and their locked silhouettes
    sceneries = [backdrops.dusk(), backdrops.night(), backdrops.storm()]
    hero_idle = hero.clips()[0]
    out.single("Icons/hero", portrait(hero.LOOK, hero_idle, hero.ACCENT))
    for bid, (look, clips_fn, _) in sorted(bosses.ROSTER.items()):
        clips = {c.name: c for c in clips_fn()}
        idle = clips["idle"]
        zoom = 1.0 if look.s < 1.6 else 0.8
        icon = portrait(look, idle, look.accent, 128, zoom)
        out.single("Icons/boss_%d" % bid, icon)
        out.single("UI/plate_%d" % bid, plate_art(icon, look.accent))
        level = bid - 2001
        scenery = sceneries[0 if level < 2 else (1 if level < 4 else 2)]
        out.single("UI/card_%d" % bid, card_art(portrait(look, idle, look.accent, 170, zoom), None, look.accent,
                                                scenery=scenery))
        scale = 1.3 if look.s < 1.6 else 1.0
        frames = []
        for i in range(idle.n):
            f = fighter_frame(look, idle, i, scale)
            f.name = "preview_%02d" % i
            frames.append(f)
        out.sheet("UI/Preview/%d" % bid, frames)
        lock = img.Frame("%d_lock" % bid, silhouette(frames[0].arr))
        lock.pivot = frames[0].pivot
        img.write_sheet(os.path.join(out.root, "UI/Preview/%d_lock" % bid), [lock], single=True)
        out.items.append(("%d_lock" % bid, lock.arr))
    out.single("Icons/app_icon", app_icon(512), pivot=None)
    contact.gallery(os.path.join(docs, "contact-ui.png"), "Interface", out.items, cols=9, cell=200)


def title_art(w, h):
    s, c = canvas(w, h)
    c.set_source_rgba(*RED, 0.92)
    brush.stroke(c, [(60, h * 0.62), (w * 0.5, h * 0.52), (w - 60, h * 0.58)], h * 0.42, seed=21)
    c.set_source_rgba(*AZURE, 1)
    brush.stroke(c, [(w * 0.1, h * 0.86), (w * 0.55, h * 0.8), (w * 0.95, h * 0.62)], 10, seed=22, dry=False)
    text(c, w / 2 + 4, h * 0.5 + 5, "BLADEBAND", h * 0.3, INK)
    text(c, w / 2, h * 0.5, "BLADEBAND", h * 0.3, PAPER)
    text(c, w / 2, h * 0.9, "six duels on the band of ink", h * 0.07, PAPER, bold=False, a=0.8)
    return glow_of(s, 6, 0.35)


def logo_art(w, h):
    s, c = canvas(w, h)
    c.set_source_rgba(*PAPER, 0.95)
    # an ink circle drawn in one stroke, with a blade through it
    pts = [(w / 2 + math.cos(a) * w * 0.36, h * 0.45 + math.sin(a) * h * 0.36)
           for a in np.linspace(-2.0, 3.9, 14)]
    brush.stroke(c, pts, w * 0.06, seed=31)
    c.set_source_rgba(*AZURE, 1)
    brush.stroke(c, [(w * 0.2, h * 0.75), (w * 0.5, h * 0.45), (w * 0.82, h * 0.12)], w * 0.035, seed=32, dry=False)
    text(c, w / 2, h * 0.9, "BLADEBAND", h * 0.09, PAPER)
    return glow_of(s, 8, 0.4)


def disc_art(size):
    s, c = canvas(size, size)
    r = size / 2.0
    g = cairo.RadialGradient(r, r, r * 0.2, r, r, r)
    g.add_color_stop_rgba(0, *img.mix(INK, AZURE, 0.15), 0.95)
    g.add_color_stop_rgba(1, *INK, 0.95)
    c.arc(r, r, r - 4, 0, 2 * math.pi)
    c.set_source(g)
    c.fill()
    for rr, a in ((r - 8, 0.8), (r * 0.72, 0.35), (r * 0.3, 0.5)):
        c.arc(r, r, rr, 0, 2 * math.pi)
        c.set_source_rgba(*PAPER, a)
        c.set_line_width(3)
        c.stroke()
    for k in range(6):
        a = k * math.pi / 3 + math.pi / 2
        c.move_to(r + math.cos(a) * r * 0.32, r + math.sin(a) * r * 0.32)
        c.line_to(r + math.cos(a) * r * 0.7, r + math.sin(a) * r * 0.7)
        c.set_source_rgba(*AZURE, 0.6)
        c.set_line_width(4)
        c.stroke()
    c.set_source_rgba(*RED, 0.8)
    brush.stroke(c, [(r - r * 0.2, r), (r, r - 6), (r + r * 0.2, r)], 22, seed=41)
    return img.to_array(s)


def plate_art(icon, accent, size=160):
    s, c = canvas(size, size)
    r = size / 2.0
    c.arc(r, r, r - 4, 0, 2 * math.pi)
    c.set_source_rgba(*INK, 0.95)
    c.fill_preserve()
    c.set_source_rgba(*PAPER, 0.8)
    c.set_line_width(4)
    c.stroke()
    ih, iw = icon.shape[:2]
    c.set_source_surface(img.from_array(icon), r - iw / 2, r - ih / 2)
    c.paint()
    return img.to_array(s)


def card_art(picture, glyph, accent=PAPER, w=230, h=310, scenery=None):
    s, c = canvas(w, h)
    rrect(c, 6, 6, w - 12, h - 12, 16)
    if scenery is not None:
        # a slice of the level's backdrop round the horizon, darkened towards the bottom
        c.save()
        c.clip_preserve()
        sc = (h - 12) / 520.0
        c.translate(w / 2 - 640 * sc, 6 - 120 * sc)
        c.scale(sc, sc)
        c.set_source_surface(img.from_array(scenery), 0, 0)
        c.paint()
        c.restore()
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *INK, 0.1)
        g.add_color_stop_rgba(0.6, *INK, 0.35)
        g.add_color_stop_rgba(1, *INK, 0.9)
    else:
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *img.mix(INK, accent, 0.25), 0.96)
        g.add_color_stop_rgba(1, *INK, 0.96)
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(*PAPER, 0.6)
    c.set_line_width(3)
    c.stroke()
    if picture is not None:
        ph, pw = picture.shape[:2]
        c.set_source_surface(img.from_array(picture), (w - pw) / 2, 40)
        c.paint()
    if glyph:
        c.save()
        c.translate(w / 2, h / 2)
        c.set_source_rgba(*PAPER, 0.9)
        glyph(c, 60)
        c.restore()
    c.set_source_rgba(*accent, 0.8)
    brush.stroke(c, [(30, h - 50), (w / 2, h - 56), (w - 30, h - 48)], 26, seed=int(accent[0] * 100))
    return img.to_array(s)


def vs_art():
    s, c = canvas(360, 240)
    c.set_source_rgba(*RED, 1)
    for k, stroke in enumerate([[(40, 40), (95, 200), (150, 40)],
                                [(300, 55), (230, 40), (200, 90), (290, 140), (270, 200), (190, 185)]]):
        brush.stroke(c, stroke, 38, seed=50 + k)
    vs = img.to_array(s)
    edge = np.clip(img.blur(vs[..., 3:4], 3)[..., 0] * 2, 0, 1)
    vs = img.over(img.colour_layer(edge, PAPER), vs)
    s, c = canvas(900, 260)
    c.set_source_rgba(*INK, 0.9)
    brush.stroke(c, [(30, 140), (450, 120), (870, 135)], 170, seed=55)
    c.set_source_rgba(*RED, 0.7)
    brush.stroke(c, [(60, 210), (450, 200), (840, 190)], 14, seed=56, dry=False)
    vs_bg = img.to_array(s)
    s, c = canvas(420, 420)
    for k, (a, rgb) in enumerate(((math.pi / 4, AZURE), (3 * math.pi / 4, RED))):
        c.save()
        c.translate(210, 210)
        c.rotate(a)
        c.move_to(-180, -6)
        c.line_to(150, -6)
        c.line_to(190, 0)
        c.line_to(150, 8)
        c.line_to(-180, 8)
        c.close_path()
        c.set_source_rgba(*rgb, 1)
        c.fill()
        c.rectangle(-190, -18, 12, 36)
        c.rectangle(-240, -5, 50, 10)
        c.set_source_rgba(*PAPER, 1)
        c.fill()
        c.restore()
    vs_knife = glow_of(s, 8, 0.8)
    return vs, vs_bg, vs_knife


def app_icon(size):
    s, c = canvas(size, size)
    rrect(c, 0, 0, size, size, size * 0.18)
    g = cairo.LinearGradient(0, 0, 0, size)
    g.add_color_stop_rgba(0, *img.hexrgb("#24345c"), 1)
    g.add_color_stop_rgba(0.6, *img.hexrgb("#5a2a48"), 1)
    g.add_color_stop_rgba(1, *img.hexrgb("#e0703c"), 1)
    c.set_source(g)
    c.fill()
    c.set_source_rgba(*PAPER, 0.9)
    pts = [(size / 2 + math.cos(a) * size * 0.34, size * 0.5 + math.sin(a) * size * 0.34)
           for a in np.linspace(-2.0, 3.9, 14)]
    brush.stroke(c, pts, size * 0.05, seed=61)
    f = fighter_frame(hero.LOOK, hero.clips()[2], 3, 1.05)  # the first cut, mid-swing
    x = size / 2 - f.pivot[0] * f.w
    y = size * 0.86 - (1 - f.pivot[1]) * f.h
    c.set_source_surface(img.from_array(f.arr), x, y)
    c.paint()
    return img.to_array(s)
