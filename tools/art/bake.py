#!/usr/bin/python3
"""Bakes every picture of the game into assets/resources and the review sheets into docs/art.

    /usr/bin/python3 tools/art/bake.py            everything
    /usr/bin/python3 tools/art/bake.py hero 2003  only the named parts (hero, 2001..2006, effects,
                                                  ui, backdrops, review)

The output depends on nothing but these scripts: no clock, no unseeded randomness.
"""
import multiprocessing
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "resources")
DOCS = os.path.join(ROOT, "docs", "art")

from artlib import bosses, fighters, hero  # noqa: E402


def bake_fighter(key):
    if key == "hero":
        fighters.bake(RES, "Hero", "Hero", "hero", hero.LOOK, hero.clips(),
                      os.path.join(DOCS, "contact-hero.png"), "Hero - swordsman")
        # The menu's small sheet of the idle frames, cut from the sheet just written.
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "anim", "make_menu_idle.py")], check=True)
    else:
        bid = int(key)
        look, clips, sex = bosses.ROSTER[bid]
        fighters.bake(RES, "Boss/%d" % bid, str(bid), str(bid), look, clips(),
                      os.path.join(DOCS, "contact-%d.png" % bid), "Boss %d (%s)" % (bid, sex))
    return key


def bake_part(key):
    if key in ("hero",) or key.isdigit():
        return bake_fighter(key)
    if key == "effects":
        from artlib import effects
        effects.bake(RES, DOCS)
    elif key == "ui":
        from artlib import ui
        ui.bake(RES, DOCS)
    elif key == "backdrops":
        from artlib import backdrops
        backdrops.bake(RES)
    return key


def copy_fonts():
    src = "/usr/share/fonts/truetype/dejavu"
    dst = os.path.join(ROOT, "assets", "fonts")
    os.makedirs(dst, exist_ok=True)
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        shutil.copyfile(os.path.join(src, name), os.path.join(dst, name))
    shutil.copyfile("/usr/share/doc/fonts-dejavu-core/copyright", os.path.join(dst, "DejaVu-LICENSE.txt"))


def main(argv):
    fighter_keys = ["2003", "2001", "hero", "2006", "2004", "2005", "2002"]
    keys = argv or fighter_keys + ["effects", "ui", "backdrops", "review"]
    os.makedirs(DOCS, exist_ok=True)
    copy_fonts()
    work = [k for k in keys if k != "review"]
    with multiprocessing.Pool(min(len(work), os.cpu_count() or 1) or 1) as pool:
        for done in pool.imap_unordered(bake_part, work):
            print("baked", done, flush=True)
    if "review" in keys:
        from artlib import review
        review.bake(RES, DOCS)
        print("baked review", flush=True)
    if not argv:
        write_required()
        import check
        return check.main()
    return 0


def write_required():
    """tests/data/required-assets/art.txt: every resource the game loads from the art set."""
    lines = set()
    for base, _, files in os.walk(os.path.join(RES, "Sprites")):
        rel = os.path.relpath(base, RES)
        pngs = [f for f in files if f.endswith(".png")]
        for f in pngs:
            lines.add("sprite %s/%s" % (rel, f[:-4]))
        if pngs and rel in ("Sprites/Background", "Sprites/Effects", "Sprites/Icons", "Sprites/UI/Preview"):
            lines.add("sprite-folder %s" % rel)
    for d in os.listdir(os.path.join(RES, "Anim")):
        if os.path.isfile(os.path.join(RES, "Anim", d, "clips.json")):
            lines.add("text Anim/%s/clips" % d)
    out = os.path.join(ROOT, "tests", "data", "required-assets")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "art.txt"), "w") as fh:
        fh.write("\n".join(sorted(lines)) + "\n")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
