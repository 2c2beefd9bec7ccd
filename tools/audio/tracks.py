"""The game's music: four fight tracks, the menu theme and the selection theme.

Chords are (semitones above the tonic, quality), one per bar. Each loop ends on
a dominant or leading chord with a fill so that bar one follows naturally.
"""

from compose import PROGRAM as P, Plan, Section


def inst(program, volume=100, pan=64, reverb=40, chorus=0):
    return (program, volume, pan, reverb, chorus)


I, iv, v5, V, VI, VII, III = (0, "m"), (5, "m"), (7, "m"), (7, "M"), (8, "M"), (10, "M"), (3, "M")
bII = (1, "M")

FIGHT0 = Plan(
    name="fight0", bpm=150, tonic=45, scale="minor", seed=1101,  # A minor, driving rock and strings
    sections=[
        Section([I, I, VI, VII, I, I, VI, V], {"drums", "bass", "arp", "pad", "taiko", "fills"}, 96),
        Section([I, VII, VI, V, I, VII, VI, V], {"drums", "bass", "arp", "pad", "melody", "stabs"}, 100),
        Section([VI, VII, I, I, VI, VII, V, V], {"drums", "light", "bass", "arp", "pad", "melody", "taiko"}, 90),
        Section([I, VII, VI, VII, I, VII, VI, V], {"drums", "bass", "arp", "pad", "melody", "stabs", "restrike"}, 104),
    ],
    instruments={
        "drums": inst(0, 127, 64, 30), "bass": inst(P["finger_bass"], 92, 64, 10),
        "arp": inst(P["dist_guitar"], 72, 40, 30), "pad": inst(P["strings"], 76, 80, 60),
        "melody": inst(P["shakuhachi"], 94, 64, 60), "stabs": inst(P["brass"], 84, 70, 50),
        "taiko": inst(P["taiko"], 100, 50, 50),
    },
    drum_groove={"kick": "x.....x.x.....x.", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x.",
                 "light_kick": "x.......x.......", "light_snare": "............x..."},
    bass_rhythm="x.xxx.xxx.xxx.xa", arp_pattern=(0, 1, 2, 1, 3, 2, 1, 2), arp_step=1,
    stab_rhythm="x.....x.........",
)

FIGHT1 = Plan(
    name="fight1", bpm=160, tonic=38, scale="harmonic", seed=2202,  # D harmonic minor, synth-driven
    sections=[
        Section([I, I, VI, V, I, I, VI, V], {"drums", "bass", "arp", "pad", "fills"}, 96),
        Section([I, iv, VI, V, I, iv, bII, V], {"drums", "bass", "arp", "pad", "melody", "stabs"}, 100),
        Section([VI, III, VII, I, VI, III, V, V], {"drums", "light", "bass", "pad", "melody", "arp"}, 92),
        Section([I, iv, VI, V, I, iv, bII, V], {"drums", "bass", "arp", "pad", "melody", "stabs", "restrike"}, 104),
    ],
    instruments={
        "drums": inst(0, 127, 64, 25), "bass": inst(P["synth_bass"], 92, 64, 10),
        "arp": inst(P["square"], 52, 30, 40, 30), "pad": inst(P["warm_pad"], 70, 90, 70, 40),
        "melody": inst(P["saw"], 64, 64, 60, 30), "stabs": inst(P["brass"], 86, 70, 50),
    },
    drum_groove={"kick": "x...x...x...x...", "snare": "....x.......x..x", "hat": "..x...x...x...x.",
                 "open": "..x...x...x...x.", "light_kick": "x.......x.......",
                 "light_snare": "....x.......x..."},
    bass_rhythm="xoxoxoxoxoxoxoxa", arp_pattern=(0, 2, 1, 2), arp_step=1,
    stab_rhythm="x..x..x.........",
)

FIGHT2 = Plan(
    name="fight2", bpm=140, tonic=40, scale="harmonic", seed=3303,  # E harmonic minor, taiko and brass
    sections=[
        Section([I, bII, I, bII, I, bII, VII, V], {"taiko", "bass", "pad", "timpani", "fills"}, 96),
        Section([I, VI, iv, V, I, VI, bII, V], {"taiko", "drums", "bass", "arp", "pad", "melody", "timpani"}, 100),
        Section([iv, iv, I, I, VI, bII, V, V], {"taiko", "drums", "light", "pad", "melody", "arp"}, 92),
        Section([I, VI, iv, V, I, VI, bII, V], {"taiko", "drums", "bass", "arp", "pad", "melody", "stabs", "timpani", "restrike"}, 106),
    ],
    instruments={
        "drums": inst(0, 127, 64, 40), "bass": inst(P["finger_bass"], 104, 64, 10),
        "arp": inst(P["koto"], 92, 40, 50), "pad": inst(P["choir"], 78, 84, 80),
        "melody": inst(P["horn"], 110, 64, 70), "stabs": inst(P["brass"], 88, 60, 60),
        "taiko": inst(P["taiko"], 100, 64, 60), "timpani": inst(P["timpani"], 127, 64, 60),
    },
    drum_groove={"kick": "x.......x.x.....", "snare": "....x.......x...", "ride": "x...x...x...x...",
                 "light_kick": "x...............", "light_snare": "............x..."},
    bass_rhythm="x..xx..xx..xx.xa", arp_pattern=(0, 1, 2, 3), arp_step=2,
    stab_rhythm="x.......x.......", taiko_rhythm="x..x..x.x.x.x...",
)

FIGHT3 = Plan(
    name="fight3", bpm=132, tonic=47, scale="minor", seed=6606,  # B minor, shamisen and strings, half-time
    sections=[
        Section([I, VI, VII, I, I, VI, VII, V], {"drums", "light", "bass", "arp", "taiko", "fills"}, 96),
        Section([I, VI, III, VII, I, VI, iv, V], {"drums", "bass", "arp", "pad", "melody", "taiko"}, 98),
        Section([VI, VII, III, I, VI, VII, V, V], {"drums", "light", "bass", "arp", "pad", "melody"}, 92),
        Section([I, VI, III, VII, I, VI, iv, V], {"drums", "bass", "arp", "pad", "melody", "stabs", "taiko", "restrike"}, 104),
    ],
    instruments={
        "drums": inst(0, 127, 64, 35), "bass": inst(P["finger_bass"], 92, 64, 10),
        "arp": inst(P["shamisen"], 96, 44, 45), "pad": inst(P["strings"], 88, 84, 70),
        "melody": inst(P["violin"], 127, 64, 70), "stabs": inst(P["brass"], 84, 70, 55),
        "taiko": inst(P["taiko"], 100, 60, 55),
    },
    drum_groove={"kick": "x.x.......x.....", "snare": "........x.......", "hat": "x.x.x.x.x.x.x.x.",
                 "light_kick": "x.........x.....", "light_snare": "........x......."},
    bass_rhythm="x.x.x.x.x.xxx.xa", arp_pattern=(0, 2, 1, 2, 3, 2, 1, 2), arp_step=1,
    stab_rhythm="x.........x.....", taiko_rhythm="x.....x...x.x...",
)

MENU = Plan(
    name="menu", bpm=96, tonic=36, scale="minor", seed=4404,  # C minor, a broad heroic theme
    sections=[
        Section([I, VI, III, VII, I, VI, iv, V], {"pad", "arp", "bass", "timpani"}, 84),
        Section([I, VI, III, VII, iv, VI, VII, V], {"pad", "arp", "bass", "melody", "timpani"}, 92),
        Section([VI, VII, I, I, VI, VII, V, V], {"pad", "arp", "bass", "melody", "taiko", "timpani"}, 98),
    ],
    instruments={
        "bass": inst(P["strings2"], 96, 64, 50), "arp": inst(P["harp"], 92, 44, 60),
        "pad": inst(P["strings"], 96, 84, 80), "melody": inst(P["horn"], 112, 64, 80),
        "taiko": inst(P["taiko"], 100, 64, 70), "timpani": inst(P["timpani"], 127, 64, 70),
    },
    bass_rhythm="x.......x.......", arp_pattern=(0, 1, 2, 3, 4, 3, 2, 1), arp_step=2,
    melody_density=0.4, taiko_rhythm="x.......x..x....",
)

SELECT = Plan(
    name="select", bpm=120, tonic=43, scale="dorian", seed=5505,  # G dorian, light and curious
    sections=[
        Section([I, (5, "M"), I, (5, "M"), I, (5, "M"), VII, (2, "m")], {"arp", "bass", "drums", "light", "fills"}, 86),
        Section([I, (5, "M"), VII, I, I, (5, "M"), VII, (2, "m")], {"arp", "bass", "drums", "light", "melody", "pad"}, 92),
        Section([(3, "M"), (5, "M"), I, I, (3, "M"), (5, "M"), VII, (2, "m")], {"arp", "bass", "drums", "melody", "pad"}, 94),
        Section([I, (5, "M"), VII, I, (3, "M"), (5, "M"), VII, (2, "m")], {"arp", "bass", "drums", "light", "melody", "pad"}, 90),
    ],
    instruments={
        "drums": inst(0, 90, 64, 40), "bass": inst(P["pizz"], 90, 64, 40),
        "arp": inst(P["koto"], 96, 40, 50), "pad": inst(P["strings"], 70, 84, 70),
        "melody": inst(P["flute"], 104, 64, 60),
    },
    drum_groove={"kick": "x.....x...x.....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x.",
                 "light_kick": "x.......x.......", "light_snare": "....x.......x..."},
    bass_rhythm="x...f...x...f.xa", arp_pattern=(0, 1, 2, 1), arp_step=2, melody_density=0.6,
)

# Resource path (without extension) -> plan.
TRACKS = {
    "Music/fight/fight0": FIGHT0,
    "Music/fight/fight1": FIGHT1,
    "Music/fight/fight2": FIGHT2,
    "Music/fight/fight3": FIGHT3,
    "Music/menu": MENU,
    "Music/select": SELECT,
}
