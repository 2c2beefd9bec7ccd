#!/usr/bin/env python3
"""Writes each boss's animator graph and clip library from the art manifests.

For every boss id: assets/resources/Anim/<id>/boss_clips.json (a library building on the manifest
Anim/<id>/clips.json, adding the clip events at the manifest's hit and effect frames, and the tracks
that show and move the skill effects inside the boss template) and Anim/<id>/graph.json (states,
tags, parameters and transitions). Run from the repository root; the outputs are committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources")


def ev(frame, method, arg=None):
    e = {"frame": frame, "method": method}
    if arg is not None:
        e["arg"] = arg
    return e


# Per boss: the blows at the hit frames of each attack (one list per hit frame), and per skill the
# events at its hit frames, at its effect frames, and the effect children the clip shows.
# An effect: (child name under "body", sheet, local start and end position, frames it plays over).
BOSSES = {
    2001: {
        "atk": {"atk1": [["MakeAttack"]], "atk2": [["MakeBigAttack"]]},
        "skill": {
            "skill1": {"hits": [["MakeAttack"]], "effects": [[]],
                       "show": [("skill1Effect", "Sprites/Effects/boss_2001_wave", (0.8, 0), (3.2, 0))]},
        },
        "lunge": 1.2,
    },
    2002: {
        "atk": {"atk1": [["MakeAttack"]], "atk2": [["MakeBigAttack"]]},
        "skill": {"skill1": {"hits": [], "effects": [["SpawnSkill1Effect"]], "show": []}},
        "lunge": 1.5,
    },
    2003: {
        "atk": {"atk1": [["MakeAttack"]], "atk2": [["MakeBigAttack"]], "atk3": [["MatkBigAttack_DonUseDriction"]]},
        "skill": {
            "skill1": {"hits": [["Skill1Attack"]], "effects": [[]],
                       "show": [("shock", "Sprites/Effects/boss_2003_shock", (0, 0), (0, 0))]},
            "skill2": {"hits": [["Skill2Attack"]], "effects": [], "show": []},
        },
        "lunge": 0.8,
    },
    2004: {
        "atk": {"atk1": [["MakeAttack"]], "atk2": [["MakeAttack"]], "atk3": [["MatkBigAttack_DonUseDriction"]]},
        "skill": {
            "skill1": {"hits": [], "effects": [[]],
                       "show": [("skill1Effect", "Sprites/Effects/boss_2004_petals", (0.9, 0), (1.6, 0))]},
            # The plunge: a leap forward that lands (the effect frame) as the blade strikes.
            "skill2": {"hits": [["MakeBigAttack"]], "effects": [["StopMove"]], "show": [], "dash": 3.0},
        },
        "lunge": 1.5,
    },
    2005: {
        "atk": {"atk1": [["MakeAttack"]], "atk2": [["MakeBigAttack"]],
                "atk3": [["MakeAttack"], ["MatkBigAttack_DonUseDriction"]]},
        "skill": {
            "skill1": {"hits": [], "effects": [[]],
                       "show": [("skill1Effect", "Sprites/Effects/boss_2005_pillar", (1.8, 0), (1.8, 0))]},
            "skill2": {"hits": [["MatkAttack_DonUseDriction"], ["MatkBigAttack_DonUseDriction"]], "effects": [],
                       "show": []},
        },
        "lunge": 1.2,
    },
    2006: {
        "atk": {"atk1": [[("Event_Atk_Sound", 0), "MakeAttack"]], "atk2": [[("Event_Atk_Sound", 0), "MakeAttack"]],
                "atk3": [[("Event_Atk_Sound", 1), "MakeBigAttack"]]},
        "skill": {
            "skill1": {"hits": [["Skill1Attack", "Event_Skill1_1"]], "effects": [["Event_Skill1_0"]],
                       "show_at_hit": [("crescent", "Sprites/Effects/boss_2006_crescent", (0.7, 0.1), (1.1, 0.1))],
                       "dash": 6.0},
            "skill2": {"hits": [["Skill2Attack", "Event_Skill2_1"]], "effects": [["Event_Skill2_0"]],
                       "show_at_hit": [("rend", "Sprites/Effects/boss_2006_rend", (1.9, 0), (1.9, 0))]},
        },
        "lunge": 1.8,
    },
}


def events_at(frame, methods):
    out = []
    for m in methods:
        if isinstance(m, tuple):
            out.append(ev(frame, m[0], m[1]))
        else:
            out.append(ev(frame, m))
    return out


def effect_tracks(child, sheet, start, end, first, clip_frames, fps, sheet_frames):
    """The child shows from `first` to the clip's end, one sheet frame a clip frame, sliding from
    start to end; it is hidden again on the clip's last frame."""
    t0 = first / fps
    t_end = clip_frames / fps
    frames_left = max(1, clip_frames - first)
    sprite_keys = []
    for i in range(frames_left):
        name = sheet_frames[min(i, len(sheet_frames) - 1)]
        sprite_keys.append([round(t0 + i / fps, 6), sheet + "#" + name])
    hide = round(t_end - 0.5 / fps, 6)
    return [
        {"target": child, "active": [[0, False], [round(t0, 6), True], [hide, False]]},
        {"target": child, "sprite": sprite_keys},
        {"target": child, "position": [[0, list(start)], [round(t0, 6), list(start)], [hide, list(end)]],
         "interpolation": "linear"},
    ]


def sheet_frames(sheet):
    side = json.load(open(os.path.join(ROOT, sheet + ".json")))
    return [f["name"] for f in side["frames"]]


def make(boss_id, traits):
    manifest = json.load(open(os.path.join(ROOT, "Anim", str(boss_id), "clips.json")))
    clips = manifest["clips"]
    lib = {}
    for name in ("idle", "move", "fall", "bounce", "lying", "getUp", "dead"):
        lib[name] = {}
    # A blow cut short by a hit gives its turn back: the attack is not replayed after the stagger.
    lib["damage"] = {"events": [ev(0, "CancelAttack")]}
    lib["rise"] = {"events": [ev(0, "CancelAttack")]}

    for atk, blows in traits["atk"].items():
        c = clips[atk]
        n = len(c["frames"])
        hits = c["hits"]
        assert len(hits) == len(blows), (boss_id, atk)
        events = [ev(0, "DontDrction")]
        # A short lunge into the blow, from the frame before the first hit to the one after it.
        events.append(ev(max(0, hits[0] - 1), "MoveForward", traits["lunge"]))
        events.append(ev(min(n, hits[0] + 1), "StopMove"))
        for frame, methods in zip(hits, blows):
            events += events_at(frame, methods)
        events.append(ev(n, "ResetAtk"))
        lib[atk] = {"events": events}

    for skill, s in traits["skill"].items():
        c = clips[skill]
        n = len(c["frames"])
        fps = c["fps"]
        # A skill is not broken off by hits; ResetSkill gives the reactions back at its end.
        events = [ev(0, "DontDrction"), ev(0, "DontDamage")]
        assert len(c["hits"]) == len(s["hits"]), (boss_id, skill)
        assert len(c["effects"]) == len(s["effects"]), (boss_id, skill)
        for frame, methods in zip(c["effects"], s["effects"]):
            events += events_at(frame, methods)
        for frame, methods in zip(c["hits"], s["hits"]):
            events += events_at(frame, methods)
        if "dash" in s:
            events.append(ev(max(0, c["hits"][0] - 3), "MoveForward", s["dash"]))
            events.append(ev(c["hits"][0] + 1, "StopMove"))
        events.append(ev(n, "ResetSkill"))
        events.sort(key=lambda e: e["frame"])
        tracks = []
        for child, sheet, start, end in s.get("show", []):
            tracks += effect_tracks(child, sheet, start, end, c["effects"][0], n, fps, sheet_frames(sheet))
        for child, sheet, start, end in s.get("show_at_hit", []):
            tracks += effect_tracks(child, sheet, start, end, c["hits"][0], n, fps, sheet_frames(sheet))
        lib[skill] = {"events": events}
        if tracks:
            lib[skill]["tracks"] = tracks

    library = {"manifest": "Anim/%d/clips" % boss_id, "clips": lib}

    states = [
        {"name": "idle", "tag": "idle", "clip": "#idle"},
        {"name": "move", "tag": "move", "clip": "#move"},
    ]
    transitions = [
        {"from": "any", "to": "rise", "conditions": [{"param": "bigDamage"}], "canTransitionToSelf": True},
        {"from": "any", "to": "damage", "conditions": [{"param": "damage"}], "canTransitionToSelf": True},
    ]
    # The first plain attack's state is named "atk": the boss's hit sounds listen for it.
    atk_names = list(traits["atk"].keys())
    for i, atk in enumerate(atk_names):
        state = "atk" if i == 0 else atk
        states.append({"name": state, "tag": "atk", "clip": "#" + atk})
        for src in ("idle", "move"):
            transitions.append({"from": src, "to": state,
                                "conditions": [{"param": "atk", "mode": "equals", "value": i + 1}]})
        transitions.append({"from": state, "to": "idle", "exitTime": 1})
    for i, skill in enumerate(traits["skill"].keys()):
        states.append({"name": skill, "tag": skill, "clip": "#" + skill})
        for src in ("idle", "move"):
            transitions.append({"from": src, "to": skill,
                                "conditions": [{"param": "skill", "mode": "equals", "value": i + 1}]})
        transitions.append({"from": skill, "to": "idle", "exitTime": 1})
    states += [
        {"name": "damage", "tag": "damage", "clip": "#damage"},
        {"name": "rise", "tag": "bigDamage", "clip": "#rise"},
        {"name": "fall", "tag": "bigDamage", "clip": "#fall"},
        {"name": "bounce", "tag": "bigDamage", "clip": "#bounce"},
        {"name": "lying", "tag": "bigDamage", "clip": "#lying"},
        {"name": "getUp", "tag": "getUp", "clip": "#getUp"},
    ]
    transitions += [
        {"from": "idle", "to": "move", "conditions": [{"param": "move", "mode": "true"}]},
        {"from": "move", "to": "idle", "conditions": [{"param": "move", "mode": "false"}]},
        {"from": "rise", "to": "fall", "exitTime": 1},
        {"from": "fall", "to": "bounce", "conditions": [{"param": "fallCount", "mode": "equals", "value": 1}]},
        {"from": "bounce", "to": "lying", "conditions": [{"param": "fallCount", "mode": "equals", "value": 2}]},
        {"from": "bounce", "to": "lying", "exitTime": 1},
        {"from": "lying", "to": "getUp", "conditions": [{"param": "getUp"}]},
        {"from": "getUp", "to": "idle", "exitTime": 1},
        {"from": "damage", "to": "idle", "exitTime": 1},
    ]
    graph = {
        "clips": "Anim/%d/boss_clips" % boss_id,
        "parameters": [
            {"name": "damage", "type": "trigger"},
            {"name": "bigDamage", "type": "trigger"},
            {"name": "getUp", "type": "trigger"},
            {"name": "fallCount", "type": "int"},
            {"name": "atk", "type": "int"},
            {"name": "skill", "type": "int"},
            {"name": "move", "type": "bool"},
        ],
        "defaultState": "idle",
        "states": states,
        "transitions": transitions,
    }
    out = os.path.join(ROOT, "Anim", str(boss_id))
    with open(os.path.join(out, "boss_clips.json"), "w") as f:
        json.dump(library, f, indent=1)
        f.write("\n")
    with open(os.path.join(out, "graph.json"), "w") as f:
        json.dump(graph, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for boss_id, traits in BOSSES.items():
        make(boss_id, traits)
