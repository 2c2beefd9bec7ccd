"""Review sheets: every clip's frames in a row, labelled, on a dark checker-free ground."""
import cairo

from . import img

FONT = "DejaVu Sans"


def _label(c, x, y, text, size=14, rgb=(0.85, 0.88, 0.95), bold=False):
    c.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    c.set_source_rgb(*rgb)
    c.move_to(x, y)
    c.show_text(text)


def character_sheet(path, title, clips, frames_by_clip, scale=0.5, marks=None):
    """clips: Clip list; frames_by_clip: name -> [Frame]. Frames stand on a common ground line."""
    rows = []
    for clip in clips:
        fr = frames_by_clip[clip.name]
        above = max((1 - f.pivot[1]) * f.h for f in fr)
        below = max(0, max(f.pivot[1] * f.h for f in fr))
        left = max(f.pivot[0] * f.w for f in fr)
        right = max((1 - f.pivot[0]) * f.w for f in fr)
        rows.append((clip, fr, above, below, left, right))
    cellw = max(r[4] + r[5] for r in rows) * scale + 8
    width = int(150 + cellw * max(len(r[1]) for r in rows))
    height = int(60 + sum((r[2] + r[3]) * scale + 30 for r in rows))
    surf = img.surface(width, height)
    c = cairo.Context(surf)
    c.set_source_rgb(0.16, 0.17, 0.21)
    c.paint()
    _label(c, 12, 30, title, 22, bold=True)
    y = 60
    for clip, fr, above, below, left, right in rows:
        rh = (above + below) * scale + 30
        info = "%d f, %d fps%s" % (clip.n, clip.fps, ", loop" if clip.loop else "")
        _label(c, 10, y + 20, clip.name, 16, bold=True)
        _label(c, 10, y + 40, info, 11)
        if clip.hits:
            _label(c, 10, y + 56, "hits %s" % clip.hits, 11, (1, 0.55, 0.45))
        if clip.effects:
            _label(c, 10, y + 72, "fx %s" % clip.effects, 11, (0.5, 0.9, 1))
        ground = y + 14 + above * scale
        for i, f in enumerate(fr):
            x0 = 150 + i * cellw
            c.set_source_rgb(0.2, 0.21, 0.26) if i % 2 == 0 else c.set_source_rgb(0.18, 0.19, 0.24)
            c.rectangle(x0, y + 8, cellw - 2, rh - 12)
            c.fill()
            if i in clip.hits:
                c.set_source_rgb(0.6, 0.2, 0.15)
                c.rectangle(x0, y + 8, cellw - 2, 4)
                c.fill()
            if i in clip.effects:
                c.set_source_rgb(0.15, 0.45, 0.6)
                c.rectangle(x0, y + rh - 8, cellw - 2, 4)
                c.fill()
            c.set_source_rgba(1, 1, 1, 0.15)
            c.rectangle(x0, ground, cellw - 2, 1)
            c.fill()
            fs = img.from_array(f.arr)
            px = x0 + cellw / 2 - f.pivot[0] * f.w * scale
            py = ground - (1 - f.pivot[1]) * f.h * scale
            c.save()
            c.translate(px, py)
            c.scale(scale, scale)
            c.set_source_surface(fs, 0, 0)
            c.paint()
            c.restore()
            _label(c, x0 + 3, y + 22, str(i), 10, (0.6, 0.62, 0.7))
        y += rh
    img.write_png(path, img.to_array(surf))
    return width, height


def gallery(path, title, items, cols=8, cell=200, bg=(0.16, 0.17, 0.21)):
    """items: (label, premultiplied array); each picture fitted into a square cell."""
    rows = (len(items) + cols - 1) // cols
    width, height = cols * cell + 20, rows * (cell + 24) + 60
    surf = img.surface(width, height)
    c = cairo.Context(surf)
    c.set_source_rgb(*bg)
    c.paint()
    _label(c, 12, 30, title, 22, bold=True)
    for k, (name, arr) in enumerate(items):
        r, q = divmod(k, cols)
        x0, y0 = 10 + q * cell, 50 + r * (cell + 24)
        c.set_source_rgb(0.2, 0.21, 0.26)
        c.rectangle(x0 + 2, y0 + 2, cell - 4, cell - 4)
        c.fill()
        h, w = arr.shape[:2]
        sc = min(1.0, (cell - 12) / float(max(w, h)))
        c.save()
        c.translate(x0 + (cell - w * sc) / 2, y0 + (cell - h * sc) / 2)
        c.scale(sc, sc)
        c.set_source_surface(img.from_array(arr), 0, 0)
        c.paint()
        c.restore()
        _label(c, x0 + 4, y0 + cell + 14, name[:30], 11)
    img.write_png(path, img.to_array(surf))
