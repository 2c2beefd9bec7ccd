"""Bakes a fighter: renders every clip, packs the frames into sheets, writes the clip manifest."""
import os

from . import img, anim, contact

PAGE = 4096
# Fighter sheets are stored at this share of the 150 pixels a unit they are drawn at (and say so in
# their pixelsPerUnit): a bout's two sheets then fit beside the rest of its pictures in the texture
# memory a phone can spare, and the figures look the same at 1280x720 but for a slightly softer
# edge. Rendering stays at full size; each frame is resampled with an area filter.
SCALE = 0.7


def pages_for(clip_frames):
    """Groups whole clips into sheets that each fit in PAGE x PAGE."""
    pages, cur = [], []
    for name, frames in clip_frames:
        trial = [f for _, fr in cur for f in fr] + frames
        w, h = img.pack(trial, img.shelf_width(trial, PAGE))
        if cur and (h > PAGE or w > PAGE):
            pages.append(cur)
            cur = [(name, frames)]
        else:
            cur.append((name, frames))
    if cur:
        pages.append(cur)
    return pages


def bake(res_root, sprite_dir, anim_dir, sheet_name, look, clips, docs_path=None, title=""):
    """Writes Sprites/<sprite_dir>/<sheet_name>[_k].png/.json and Anim/<anim_dir>/clips.json."""
    full = [(c.name, anim.render_clip(look, c)) for c in clips]
    by_name = dict(full)
    rendered = [(name, [img.scaled(f, SCALE) for f in frames]) for name, frames in full]
    manifest = {"sheet": None, "clips": {}}
    sizes = []
    for k, page in enumerate(pages_for(rendered)):
        name = sheet_name if k == 0 else "%s_%d" % (sheet_name, k + 1)
        res = "Sprites/%s/%s" % (sprite_dir, name)
        frames = [f for _, fr in page for f in fr]
        sizes.append(img.write_sheet(os.path.join(res_root, res), frames, ppu=round(img.PPU * SCALE, 4),
                                     tight=True))
        if k == 0:
            manifest["sheet"] = res
        for clip_name, fr in page:
            clip = next(c for c in clips if c.name == clip_name)
            manifest["clips"][clip_name] = anim.manifest_entry(clip, [f.name for f in fr], res)
    out = os.path.join(res_root, "Anim", anim_dir)
    os.makedirs(out, exist_ok=True)
    img.write_json(os.path.join(out, "clips.json"), manifest)
    if docs_path:
        contact.character_sheet(docs_path, title, clips, by_name, scale=0.5 if look.s < 1.6 else 0.4)
    return manifest, by_name, sizes
