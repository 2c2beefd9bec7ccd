"""Image helpers: cairo surfaces as numpy arrays, blur, trim, sheet packing and writing.

All pixel work happens on premultiplied BGRA float arrays (cairo's own layout), so layers can be
added (glow) or composited (over) without converting back and forth.
"""
import json
import math
import os
import struct
import zlib

import cairo
import numpy as np

PPU = 150  # pixels per world unit


def surface(w, h):
    return cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))


def to_array(surf):
    """Premultiplied float BGRA array (h, w, 4) in 0..1 of a cairo ARGB32 surface."""
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    buf = np.ndarray((h, stride // 4, 4), dtype=np.uint8, buffer=surf.get_data())
    return buf[:, :w, :].astype(np.float32) / 255.0


def from_array(arr):
    """A new cairo surface holding a premultiplied float BGRA array (values are clamped)."""
    h, w = arr.shape[:2]
    out = np.clip(arr, 0.0, 1.0)
    # keep colour <= alpha, as premultiplied data must be
    out[..., :3] = np.minimum(out[..., :3], out[..., 3:4])
    data = np.round(out * 255.0).astype(np.uint8)
    surf = surface(w, h)
    stride = surf.get_stride()
    buf = np.ndarray((h, stride // 4, 4), dtype=np.uint8, buffer=surf.get_data())
    buf[:, :w, :] = data
    surf.mark_dirty()
    return surf


def box_blur(arr, r):
    """Separable box blur of radius r along both axes (any channel count)."""
    if r < 1:
        return arr
    r = int(r)
    out = arr
    for axis in (0, 1):
        pad = [(0, 0)] * out.ndim
        pad[axis] = (r + 1, r)
        c = np.cumsum(np.pad(out, pad, mode="constant"), axis=axis, dtype=np.float64)
        n = out.shape[axis]
        hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
        lo = np.take(c, np.arange(0, n), axis=axis)
        out = ((hi - lo) / (2 * r + 1)).astype(np.float32)
    return out


def blur(arr, radius):
    """Approximate gaussian blur: three box passes."""
    r = max(1, int(round(radius / 1.7)))
    for _ in range(3):
        arr = box_blur(arr, r)
    return arr


def over(dst, src):
    """Porter-Duff source-over of premultiplied arrays."""
    return src + dst * (1.0 - src[..., 3:4])


def add(dst, src, k=1.0):
    """Additive blend (light): colour and alpha add up, clamped."""
    return np.clip(dst + src * k, 0.0, 1.0)


def shift(a, dx, dy):
    """Shift a 2D array by whole pixels (dx right, dy down), filling with zeros."""
    out = np.zeros_like(a)
    h, w = a.shape
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = a[ys, xs]
    return out


def colour_layer(alpha, rgb):
    """Premultiplied BGRA array of one colour with the given coverage."""
    h, w = alpha.shape
    out = np.zeros((h, w, 4), np.float32)
    out[..., 0] = alpha * rgb[2]
    out[..., 1] = alpha * rgb[1]
    out[..., 2] = alpha * rgb[0]
    out[..., 3] = alpha
    return out


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def bbox(arr, threshold=1.0 / 255.0):
    """Bounding box (x0, y0, x1, y1) of the visible pixels, or None when all are transparent."""
    a = arr[..., 3] > threshold
    rows = np.where(a.any(axis=1))[0]
    cols = np.where(a.any(axis=0))[0]
    if len(rows) == 0:
        return None
    return int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1


class Frame:
    """One trimmed picture with its pivot in pixels of the untrimmed canvas (x right, y down)."""

    def __init__(self, name, arr, pivot_px=None, pad=1, border=None):
        h, w = arr.shape[:2]
        if pivot_px is None:
            pivot_px = (w / 2.0, h / 2.0)
        box = bbox(arr) or (0, 0, 1, 1)
        x0, y0, x1, y1 = box
        x0, y0 = max(0, x0 - pad), max(0, y0 - pad)
        x1, y1 = min(w, x1 + pad), min(h, y1 + pad)
        if border is not None:  # nine-slice pictures keep their full rectangle
            x0, y0, x1, y1 = 0, 0, w, h
        self.name = name
        self.arr = arr[y0:y1, x0:x1]
        self.w, self.h = x1 - x0, y1 - y0
        # pivot normalised within the trimmed rectangle, origin bottom-left, y up
        self.pivot = ((pivot_px[0] - x0) / self.w, (y1 - pivot_px[1]) / self.h)
        self.border = border
        self.x = self.y = 0


def scaled(frame, k):
    """The frame resampled by k (area filter on premultiplied pixels), its pivot kept on the same
    spot of the picture. A sheet of such frames is written with pixelsPerUnit PPU * k, so it
    covers the same world size with k * k of the texture memory."""
    if k == 1.0:
        return frame
    w, h = max(1, int(math.ceil(frame.w * k))), max(1, int(math.ceil(frame.h * k)))
    src = from_array(frame.arr)
    dst = surface(w, h)
    c = cairo.Context(dst)
    c.scale(k, k)
    c.set_source_surface(src, 0, 0)
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.paint()
    out = Frame.__new__(Frame)
    out.name, out.border, out.x, out.y = frame.name, None, 0, 0
    out.arr = to_array(dst)
    out.w, out.h = w, h
    # pivot in pixels of the new picture: x from the left, y from the bottom
    px = frame.pivot[0] * frame.w * k
    py = h - (frame.h - frame.pivot[1] * frame.h) * k
    out.pivot = (px / w, py / h)
    return out


def pack(frames, max_w=4096, gap=2):
    """Shelf packing in the given order; returns (width, height). Sets frame.x and frame.y."""
    x = y = shelf = 0
    width = 0
    for f in frames:
        if x + f.w > max_w and x > 0:
            x, y, shelf = 0, y + shelf + gap, 0
        f.x, f.y = x, y
        x += f.w + gap
        shelf = max(shelf, f.h)
        width = max(width, x - gap)
    return width, y + shelf


def shelf_width(frames, max_w=4096):
    """A sheet width that keeps the sheet roughly square."""
    area = sum((f.w + 2) * (f.h + 2) for f in frames)
    widest = max(f.w for f in frames)
    return int(min(max_w, max(widest, math.sqrt(area) * 1.15)))


def tight_pack(frames, max_w=4096, gap=2):
    """Shelf packing of the frames tallest first, at the sheet width (of a few tried) that gives the
    smallest sheet; sets frame.x and frame.y and returns (width, height)."""
    order = sorted(frames, key=lambda f: (-f.h, -f.w, f.name))
    area = sum((f.w + gap) * (f.h + gap) for f in frames)
    widest = max(f.w for f in frames)
    best = None
    for step in range(41):
        width = int(min(max_w, max(widest, math.sqrt(area) * (0.8 + 0.02 * step))))
        w, h = pack(order, width, gap)
        if w <= max_w and h <= max_w and (best is None or w * h < best[0]):
            best = (w * h, width)
    if best is None:
        return pack(frames, shelf_width(frames, max_w), gap)
    return pack(order, best[1], gap)


def write_sheet(path_noext, frames, single=False, ppu=PPU, tight=False):
    """Packs frames into one PNG with its JSON side file. single: one frame, no frame table.
    tight: frames whose pixels are identical are stored once (their entries share one rectangle)
    and the rest packed tallest first."""
    os.makedirs(os.path.dirname(path_noext), exist_ok=True)
    stored, same = frames, {}
    if tight:
        first, stored = {}, []
        for f in frames:
            key = (f.w, f.h, f.arr.tobytes())
            if key in first:
                same[f.name] = first[key]
            else:
                first[key] = f
                stored.append(f)
        w, h = tight_pack(stored)
        for f in frames:
            if f.name in same:
                f.x, f.y = same[f.name].x, same[f.name].y
    else:
        w, h = pack(frames, shelf_width(frames))
    if w > 4096 or h > 4096:
        raise ValueError("sheet %s is %dx%d, over 4096" % (path_noext, w, h))
    sheet = np.zeros((h, w, 4), np.float32)
    for f in stored:
        sheet[f.y:f.y + f.h, f.x:f.x + f.w] = f.arr
    write_png(path_noext + ".png", sheet)
    meta = {"pixelsPerUnit": ppu}
    r = lambda v: round(v, 4)
    if single:
        f = frames[0]
        meta["pivot"] = [r(f.pivot[0]), r(f.pivot[1])]
        if f.border:
            meta["border"] = list(f.border)
    else:
        meta["pivot"] = [0.5, 0.0]
        meta["frames"] = []
        for f in frames:
            e = {"name": f.name, "rect": [f.x, f.y, f.w, f.h], "pivot": [r(f.pivot[0]), r(f.pivot[1])]}
            if f.border:
                e["border"] = list(f.border)
            meta["frames"].append(e)
    write_json(path_noext + ".json", meta)
    return w, h


def write_single(path_noext, arr, pivot_px=None, border=None, trim=True, ppu=PPU):
    """One picture (trimmed unless it has a nine-slice border or trim is false)."""
    name = os.path.basename(path_noext)
    if not trim and border is None:
        h, w = arr.shape[:2]
        border_keep = None
        f = Frame(name, arr, pivot_px, border=(0, 0, 0, 0))
        f.border = border_keep
    else:
        f = Frame(name, arr, pivot_px, border=border)
    return write_sheet(path_noext, [f], single=True, ppu=ppu), f


def load_png(path):
    return to_array(cairo.ImageSurface.create_from_png(path))


def _nearest(feat, cent, chunk=65536):
    """Index of the nearest centre for every feature row (einsum keeps it off BLAS: reproducible)."""
    out = np.empty(len(feat), np.int32)
    c2 = (cent * cent).sum(1)[None, :]
    for s in range(0, len(feat), chunk):
        blk = feat[s:s + chunk]
        out[s:s + chunk] = (c2 - 2 * np.einsum("ij,kj->ik", blk, cent)).argmin(1)
    return out


def _png_chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)


def write_png(path, arr, palette=True):
    """Writes a premultiplied array as PNG. With palette, as an 8-bit indexed PNG with per-entry alpha
    (a seeded k-means palette of 255 colours plus full transparency): a quarter of the size of RGBA
    with no visible loss on this flat, glowing art. Without, through cairo as 32-bit RGBA."""
    if not palette:
        from_array(arr).write_to_png(path)
        return
    h, w = arr.shape[:2]
    a8 = np.clip(np.round(arr * 255), 0, 255).astype(np.uint8).astype(np.float32) / 255.0
    al = a8[..., 3:4]
    straight = np.where(al > 0, np.minimum(1.0, a8[..., :3] / np.maximum(al, 1e-6)), 0.0)
    rgba = np.concatenate([straight[..., ::-1], al], -1).reshape(-1, 4)
    vis = np.where(rgba[:, 3] > 0)[0]
    px = rgba[vis]
    idx = np.zeros(h * w, np.uint8)
    pal = np.zeros((256, 4), np.float32)
    if len(px):
        feat = np.concatenate([px[:, :3] * (0.25 + 0.75 * px[:, 3:4]), px[:, 3:4] * 1.2], 1)
        rng = np.random.default_rng(7)
        sample = feat[rng.choice(len(feat), min(30000, len(feat)), replace=False)]
        uniq = np.unique(sample, axis=0)
        k = min(255, len(uniq))
        cent = uniq[rng.choice(len(uniq), k, replace=False)].copy()
        for _ in range(10):
            lab = _nearest(sample, cent)
            cnt = np.bincount(lab, minlength=k).astype(np.float32)
            for c in range(feat.shape[1]):
                sm = np.bincount(lab, weights=sample[:, c], minlength=k)
                cent[:, c] = np.where(cnt > 0, sm / np.maximum(cnt, 1), cent[:, c])
        lab = _nearest(feat, cent)
        cnt = np.bincount(lab, minlength=k).astype(np.float32)
        for c in range(4):
            sm = np.bincount(lab, weights=px[:, c], minlength=k)
            pal[1:k + 1, c] = sm / np.maximum(cnt, 1)
        idx[vis] = (lab + 1).astype(np.uint8)
    rows = idx.reshape(h, w)
    raw = np.concatenate([np.zeros((h, 1), np.uint8), rows], 1).tobytes()
    p8 = np.clip(np.round(pal * 255), 0, 255).astype(np.uint8)
    data = (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
            + _png_chunk(b"PLTE", p8[:, :3].tobytes()) + _png_chunk(b"tRNS", p8[:, 3].tobytes())
            + _png_chunk(b"IDAT", zlib.compress(raw, 9)) + _png_chunk(b"IEND", b""))
    with open(path, "wb") as fh:
        fh.write(data)


def _dumps(obj, depth=0):
    """JSON with objects spread over lines and lists of plain values (or small objects) on one."""
    pad = " " * (depth + 1)
    if isinstance(obj, dict):
        if all(not isinstance(v, (dict, list)) or (isinstance(v, list) and not any(isinstance(x, (dict, list)) for x in v))
               for v in obj.values()) and depth >= 2:
            return json.dumps(obj)
        items = ["%s%s: %s" % (pad, json.dumps(k), _dumps(v, depth + 1)) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    if isinstance(obj, list) and any(isinstance(x, dict) for x in obj):
        return "[\n" + ",\n".join(pad + _dumps(x, depth + 2) for x in obj) + "\n" + " " * depth + "]"
    return json.dumps(obj)


def write_json(path, obj):
    with open(path, "w") as fh:
        fh.write(_dumps(obj) + "\n")
