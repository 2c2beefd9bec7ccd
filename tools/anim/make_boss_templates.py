#!/usr/bin/env python3
"""Writes the six boss templates (Prefabs/Boss/<id>.json) and the bosses' effect templates
(Prefabs/Boss/Effect/hitEffect.json, Prefabs/Boss/Effect/2002_skill1.json).

A boss template: the root "Boss" (tag "Boss": rigid body, Boss, BossSound and its two voices), the
children "shadow", "body" (sprite, animator graph Anim/<id>/graph, the boss's attack component and
the skill effects its clips show), "bodyCollider" (tag "Boss"), "leg" (tag "BossLeg") and "atkPos".
Run from the repository root; the outputs are committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources")

# Per boss: voice, walking speeds (across, in depth; world units per second), reach added to the
# table's (across, in depth), and the effect children inside "body".
BOSSES = {
    2001: {"sex": "Man", "speed": (2.2, 1.3), "reach": (0.35, 0.1),
           "fields": {},
           "effects": [("skill1Effect", "Sprites/Effects/boss_2001_wave#boss_2001_wave_00",
                        {"obseverObject": "HeroLeg", "isTakeBigDamage": False}, (1.6, 0.5))]},
    2002: {"sex": "Woman", "speed": (2.9, 1.7), "reach": (0.3, 0.1),
           "fields": {"sound_atk_00": "Sound/enemy/2002/atk_00",
                      "skill1EffectTemplate": "Prefabs/Boss/Effect/2002_skill1"},
           "effects": []},
    2003: {"sex": "Man", "speed": (1.9, 1.2), "reach": (0.45, 0.15),
           "fields": {"sound_skill1": "Sound/enemy/2003/skill1"},
           "effects": [("shock", "Sprites/Effects/boss_2003_shock#boss_2003_shock_00", None, None)]},
    2004: {"sex": "Woman", "speed": (2.8, 1.7), "reach": (0.45, 0.1),
           "fields": {},
           "effects": [("skill1Effect", "Sprites/Effects/boss_2004_petals#boss_2004_petals_00",
                        {"obseverObject": "HeroLeg", "isTakeBigDamage": False}, (2.2, 0.8))]},
    2005: {"sex": "Man", "speed": (2.6, 1.6), "reach": (0.5, 0.1),
           "fields": {},
           "effects": [("skill1Effect", "Sprites/Effects/boss_2005_pillar#boss_2005_pillar_00",
                        {"obseverObject": "HeroLeg", "isTakeBigDamage": False}, (1.1, 0.7))]},
    2006: {"sex": "Man", "speed": (3.1, 1.9), "reach": (0.4, 0.1),
           "fields": {name: "Sound/enemy/2006/" + name for name in (
               "atk_hit", "atk_hit_heavy", "atk_hitOn", "skill1_air", "skill1_burst", "skill1_hit_air",
               "skill1_hitOn", "skill2_air", "skill2_burst", "skill2_bomb")},
           "effects": [("crescent", "Sprites/Effects/boss_2006_crescent#boss_2006_crescent_00", None, None),
                       ("rend", "Sprites/Effects/boss_2006_rend#boss_2006_rend_00", None, None)]},
}


def figure_height(boss_id):
    side = json.load(open(os.path.join(ROOT, "Sprites", "Boss", str(boss_id), "%d.json" % boss_id)))
    frame = next(f for f in side["frames"] if f["name"] == "idle_00")
    return frame["rect"][3] / side.get("pixelsPerUnit", 150)


# The effects strike as plain hits: a heavy one would throw the hero along the effect's path and the
# effect would strike again as the hero fell back into it.
def effect_child(name, sprite, skill, box):
    comps = [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 3}]
    if skill is not None:
        comps.append({"type": "BoxCollider2D", "offset": [0, 0], "size": list(box), "isTrigger": True})
        # A body of its own: as a part of the boss's body, every move of the clip would begin a new
        # contact (and a new hit) with a hero it already touches.
        comps.append({"type": "Rigidbody2D", "gravityScale": 0, "isKinematic": True})
        # The effect stays where the clip puts it ("Static", the default) and lives with the boss.
        fields = {"type": "SkillEffect", "useDestroy": False}
        fields.update(skill)
        comps.append(fields)
    return {"name": name, "active": False, "components": comps}


def boss_template(boss_id, traits):
    height = figure_height(boss_id)
    # The hurt box covers the figure from the shins up; the legs touch supplies and ground waves.
    body_box = [0.7 if height < 2.2 else 0.9, round(height * 0.75, 2)]
    attack = {"type": "BossAttack_%d" % boss_id, "atk_dis_offset": traits["reach"][0],
              "atk_dis_offset_y": traits["reach"][1]}
    for k, v in traits["fields"].items():
        attack[k] = v
    for name, _, skill, _ in traits["effects"]:
        if skill is not None:
            attack["skill1Effect"] = "body/" + name
    body_children = [effect_child(*e) for e in traits["effects"]]
    return {
        "name": "Boss",
        "tag": "Boss",
        "scale": [-1, 1, 1],
        "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "Boss", "actorType": "Monster", "startPos": [2.6, -1.3], "driction": "Left",
             "moveSpeed_h": traits["speed"][0], "moveSpeed_v": traits["speed"][1]},
            {"type": "BossSound", "sex": traits["sex"], "audioSource": ["voice0", "voice1"]},
        ],
        "children": [
            {"name": "shadow", "position": [0, 0.02],
             "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Effects/shadow", "sortingOrder": -1},
                            {"type": "MyShadow"}]},
            {"name": "body",
             "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Boss/%d/%d#idle_00" % (boss_id, boss_id)},
                            {"type": "Animator", "controller": "Anim/%d/graph" % boss_id},
                            attack],
             "children": body_children},
            {"name": "bodyCollider", "tag": "Boss",
             "components": [{"type": "BoxCollider2D", "offset": [0, round(0.15 + body_box[1] / 2, 2)],
                             "size": body_box, "isTrigger": True}]},
            {"name": "leg", "tag": "BossLeg",
             "components": [{"type": "BoxCollider2D", "offset": [0, 0.05], "size": [0.6, 0.12], "isTrigger": True}]},
            {"name": "atkPos", "position": [0.6, 0]},
            {"name": "voice0", "components": [{"type": "AudioSource"}, {"type": "PlayEffectSound"}]},
            {"name": "voice1", "components": [{"type": "AudioSource"}, {"type": "PlayEffectSound"}]},
        ],
    }


def frames(sheet):
    side = json.load(open(os.path.join(ROOT, sheet + ".json")))
    return [sheet + "#" + f["name"] for f in side["frames"]]


def hit_effect():
    return {
        "name": "hitEffect",
        "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Effects/boss_hit#boss_hit_00", "sortingOrder": 5},
            # Six frames at 24 per second: the spark is gone in a quarter of a second.
            {"type": "VemboAnimation", "sprites": frames("Sprites/Effects/boss_hit"), "speed": 24,
             "useDestroy": True},
        ],
    }


def blade_projectile():
    return {
        "name": "2002_skill1",
        "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/Effects/boss_2002_blade#boss_2002_blade_00",
             "sortingOrder": 4},
            {"type": "VemboAnimation", "sprites": frames("Sprites/Effects/boss_2002_blade"), "speed": 16,
             "useDestroy": False},
            {"type": "BoxCollider2D", "offset": [0, 0.4], "size": [0.9, 0.5], "isTrigger": True},
            {"type": "Rigidbody2D", "gravityScale": 0, "isKinematic": True},
            # Flies at 6 units a second and goes 5 seconds after it was thrown.
            # ("type" inside "fields": outside, it names the component's own type.)
            {"type": "SkillEffect", "obseverObject": "Hero", "speed": 6, "useDestroy": True,
             "fields": {"type": "Move"}},
        ],
    }


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    for boss_id, traits in BOSSES.items():
        write("Prefabs/Boss/%d.json" % boss_id, boss_template(boss_id, traits))
    write("Prefabs/Boss/Effect/hitEffect.json", hit_effect())
    write("Prefabs/Boss/Effect/2002_skill1.json", blade_projectile())
