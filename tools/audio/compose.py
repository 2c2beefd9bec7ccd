"""The composer: builds each music track as a General MIDI song from a seeded plan.

A track is a loop of sections; each section is a chord per bar and a list of the
parts that play in it. The last bar of the loop is a turnaround with a drum fill
that leads back into bar one, so the loop point is where the music itself
returns. Melodies are built from a two-bar motif that is repeated over the
changing chords and closed by a cadence, which keeps them singable.
"""

from dataclasses import dataclass, field

import numpy as np

from midi import PPQ, Song

STEP = PPQ // 4  # one sixteenth note
BAR = 16 * STEP

SCALES = {
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "major": [0, 2, 4, 5, 7, 9, 11],
}

QUALITIES = {"m": [0, 3, 7], "M": [0, 4, 7], "5": [0, 7, 12], "sus": [0, 5, 7], "dim": [0, 3, 6],
             "m7": [0, 3, 7, 10], "M7": [0, 4, 7, 11], "7": [0, 4, 7, 10]}

# General MIDI programs (0-based) used by the tracks.
PROGRAM = {"strings": 48, "strings2": 49, "pizz": 45, "harp": 46, "timpani": 47, "choir": 52,
           "horn": 60, "brass": 61, "flute": 73, "shakuhachi": 77, "koto": 107, "shamisen": 106,
           "taiko": 116, "dist_guitar": 30, "od_guitar": 29, "finger_bass": 33, "synth_bass": 38,
           "saw": 81, "square": 80, "warm_pad": 89, "violin": 40, "piano": 0, "celesta": 8,
           "marimba": 12}

KICK, SNARE, HAT, OPEN_HAT, CRASH, RIDE = 36, 38, 42, 46, 49, 51
TOMS = (50, 48, 47, 45, 43, 41)


@dataclass
class Section:
    chords: list            # one (root offset from the tonic, quality) per bar
    parts: set              # names of the parts that play
    velocity: int = 96      # overall strength


@dataclass
class Plan:
    name: str
    bpm: int
    tonic: int              # MIDI note of the key's tonic (bass octave)
    scale: str
    seed: int
    sections: list
    instruments: dict       # part name -> (program, volume, pan, reverb, chorus)
    drum_groove: dict = field(default_factory=dict)  # 'kick'/'snare'/'hat' -> 16-step string
    bass_rhythm: str = "x.x.x.x.x.x.x.x."
    arp_pattern: tuple = (0, 1, 2, 1)
    arp_step: int = 2                               # sixteenths per arpeggio note
    stab_rhythm: str = "x.....x.....x..."
    taiko_rhythm: str = "x..x..x.x......."
    melody_density: float = 0.6
    melody_octave: int = 2  # octaves above the bass tonic

    def bars(self):
        return [(s, bar) for s in self.sections for bar in s.chords]


def chord_notes(tonic, chord, low, high):
    """All notes of the chord between low and high."""
    root, quality = chord
    pcs = {(tonic + root + i) % 12 for i in QUALITIES[quality]}
    return [n for n in range(low, high + 1) if n % 12 in pcs]


def scale_notes(tonic, scale, low, high):
    pcs = {(tonic + i) % 12 for i in SCALES[scale]}
    return [n for n in range(low, high + 1) if n % 12 in pcs]


def nearest(notes, target):
    return min(notes, key=lambda n: (abs(n - target), n))


# ------------------------------------------------------------------ parts


def write_pad(track, plan, bar_index, chord, velocity, restrike_half=False):
    start = bar_index * BAR
    notes = chord_notes(plan.tonic, chord, plan.tonic + 19, plan.tonic + 33)[:4]
    lengths = [(0, BAR // 2), (BAR // 2, BAR // 2)] if restrike_half else [(0, BAR)]
    for offset, length in lengths:
        for n in notes:
            track.note(start + offset, length - 10, n, velocity)


def write_arp(track, plan, bar_index, chord, velocity, rng):
    start = bar_index * BAR
    tones = chord_notes(plan.tonic, chord, plan.tonic + 24, plan.tonic + 43)
    pattern = plan.arp_pattern
    step = plan.arp_step * STEP
    for k in range(BAR // step):
        idx = pattern[k % len(pattern)]
        n = tones[min(idx, len(tones) - 1)]
        accent = 12 if k % 4 == 0 else 0
        track.note(start + k * step, step - 12, n, velocity - 14 + accent + rng.integers(-4, 5))


def write_bass(track, plan, bar_index, chord, velocity, next_chord):
    start = bar_index * BAR
    root = plan.tonic + chord[0]
    if root > plan.tonic + 7:
        root -= 12
    rhythm = plan.bass_rhythm
    hits = [i for i, c in enumerate(rhythm) if c != "."]
    for j, i in enumerate(hits):
        end = hits[j + 1] if j + 1 < len(hits) else 16
        c = rhythm[i]
        pitch = root + {"o": 12, "f": 7}.get(c, 0)
        if c == "a" and next_chord is not None:  # approach note into the next bar
            target = plan.tonic + next_chord[0]
            pitch = target + (1 if target - 1 >= root else -1) + (-12 if target > plan.tonic + 7 else 0)
        vel = velocity + (10 if i % 4 == 0 else 0)
        track.note(start + i * STEP, (end - i) * STEP - 20, pitch, vel)


def write_stabs(track, plan, bar_index, chord, velocity):
    start = bar_index * BAR
    notes = chord_notes(plan.tonic, chord, plan.tonic + 12, plan.tonic + 28)[:4]
    for i, c in enumerate(plan.stab_rhythm):
        if c == "x":
            for n in notes:
                track.note(start + i * STEP, STEP * 2, n, velocity)


def write_taiko(track, plan, bar_index, velocity, fill):
    start = bar_index * BAR
    rhythm = "x.xxx.x.xxxxxxxx" if fill else plan.taiko_rhythm
    for i, c in enumerate(rhythm):
        if c == "x":
            pitch = 48 if i % 8 == 0 else 55
            track.note(start + i * STEP, STEP * 2, pitch, velocity + (12 if i % 8 == 0 else -6))


def write_drums(track, plan, bar_index, velocity, first_of_section, fill, light):
    start = bar_index * BAR
    groove = plan.drum_groove
    for name, pitch, base in (("kick", KICK, 0), ("snare", SNARE, 0), ("hat", HAT, -22),
                              ("open", OPEN_HAT, -16), ("ride", RIDE, -18)):
        pattern = groove.get(name, "")
        if light and name in ("kick", "snare"):
            pattern = groove.get("light_" + name, "")
        limit = 8 if fill and name in ("snare", "hat", "open", "ride") else 16
        for i, c in enumerate(pattern[:limit]):
            if c in "xX":
                track.note(start + i * STEP, STEP, pitch, velocity + base + (8 if c == "X" else 0))
    if first_of_section:
        track.note(start, BAR, CRASH, velocity)
    if fill:
        for k in range(8):
            tom = TOMS[min(len(TOMS) - 1, k * len(TOMS) // 8)]
            pitch = SNARE if k % 3 == 2 else tom
            track.note(start + (8 + k) * STEP, STEP, pitch, velocity - 16 + k * 2)


RHYTHMS = [
    [(0, 4), (4, 2), (6, 2), (8, 6), (14, 2)],
    [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)],
    [(0, 6), (6, 2), (8, 4), (12, 4)],
    [(0, 3), (3, 3), (6, 2), (8, 8)],
    [(0, 2), (2, 4), (6, 2), (8, 2), (10, 6)],
    [(0, 8), (8, 4), (12, 2), (14, 2)],
]
CADENCE = [[(0, 4), (4, 4), (8, 8)], [(0, 16)]]


def _motif(rng, density):
    """Two bars of rhythm and a contour of scale steps."""
    busy = [0, 1, 4] if density > 0.5 else [2, 3, 5]
    first = RHYTHMS[rng.choice(busy)]
    second = RHYTHMS[rng.integers(len(RHYTHMS))]
    rhythm = [(s, l) for s, l in first] + [(s + 16, l) for s, l in second]
    contour = [0]
    for _ in range(len(rhythm) - 1):
        step = int(rng.choice([-2, -1, -1, 1, 1, 2, 3, -3]))
        if abs(contour[-1] + step) > 4:  # stay within a singable span around the first note
            step = -step
        contour.append(contour[-1] + step)
    return rhythm, contour


def write_melody(track, plan, bars, rng, velocity):
    """Melody over a list of (bar index, chord), phrased in groups of eight bars."""
    centre = plan.tonic + 12 * plan.melody_octave + 4
    scale = scale_notes(plan.tonic, plan.scale, centre - 10, centre + 14)
    rhythm, contour = _motif(rng, plan.melody_density)
    for phrase_start in range(0, len(bars), 8):
        phrase = bars[phrase_start:phrase_start + 8]
        for pair in range(0, len(phrase), 2):
            chunk = phrase[pair:pair + 2]
            is_cadence = pair == 6 or (pair + 2 >= len(phrase) and len(phrase) < 8)
            if is_cadence:
                notes = [(s, l) for s, l in CADENCE[0]] + [(s + 16, l) for s, l in CADENCE[1]]
                shape = [0, -1, -2, 0]
            else:
                notes, shape = rhythm, contour
                if pair == 4:  # the third statement answers the first: mirrored contour
                    shape = [-c for c in contour]
            anchor_chord = chunk[0][1]
            start_note = nearest(chord_notes(plan.tonic, anchor_chord, centre - 7, centre + 7), centre)
            base_index = scale.index(nearest(scale, start_note))
            for (s, length), step in zip(notes, shape):
                bar_offset = s // 16
                if bar_offset >= len(chunk):
                    break
                bar_index, chord = chunk[bar_offset]
                idx = base_index + step
                while idx < 0:  # fold notes that leave the range back by an octave
                    idx += 7
                while idx >= len(scale):
                    idx -= 7
                pitch = scale[idx]
                if s % 8 == 0 or length >= 8:  # strong beats and long notes sit on chord tones
                    pitch = nearest(chord_notes(plan.tonic, chord, centre - 10, centre + 14), pitch)
                tick = bar_index * BAR + (s % 16) * STEP
                accent = 10 if s % 16 == 0 else 0
                track.note(tick, length * STEP - 30, pitch, velocity + accent + rng.integers(-5, 5))


def build(plan, copies=1):
    """The song for the plan, its loop played `copies` times back to back, and its loop length in ticks."""
    song = Song(plan.bpm)
    rng = np.random.default_rng(plan.seed)
    tracks = {}
    channel = 0
    for part, (program, volume, pan, reverb, chorus) in plan.instruments.items():
        if part == "drums":
            tracks[part] = song.track(part, 9, None, volume, pan, reverb, chorus)
            continue
        if channel == 9:
            channel += 1
        tracks[part] = song.track(part, channel, program, volume, pan, reverb, chorus)
        channel += 1

    bars = plan.bars()
    loop_bars = len(bars)
    melody_bars = {}
    lead_bars = {}
    index = 0
    events = []  # the loop once: (bar, bar within section, section, chord, next chord)
    for number, section in enumerate(plan.sections):
        for k, chord in enumerate(section.chords):
            global_next = bars[(index + 1) % loop_bars][1]
            events.append((index, k, section, chord, global_next))
            if "melody" in section.parts:
                melody_bars.setdefault(number, []).append((index, chord))
            if "lead" in section.parts:
                lead_bars.setdefault(number, []).append((index, chord))
            index += 1

    melody_rng_state = rng.integers(1 << 30)
    for copy in range(copies):
        offset = copy * loop_bars
        part_rng = np.random.default_rng(plan.seed + 1)
        for index, k, section, chord, next_chord in events:
            bar = index + offset
            last = index == loop_bars - 1
            fill = last or (k == len(section.chords) - 1 and "fills" in section.parts)
            v = section.velocity
            p = section.parts
            if "pad" in p and "pad" in tracks:
                write_pad(tracks["pad"], plan, bar, chord, v - 28, "restrike" in p)
            if "arp" in p and "arp" in tracks:
                write_arp(tracks["arp"], plan, bar, chord, v - 10, part_rng)
            if "bass" in p and "bass" in tracks:
                write_bass(tracks["bass"], plan, bar, chord, v - 8, next_chord)
            if "stabs" in p and "stabs" in tracks:
                write_stabs(tracks["stabs"], plan, bar, chord, v - 12)
            if "taiko" in p and "taiko" in tracks:
                write_taiko(tracks["taiko"], plan, bar, v - 6, fill)
            if "drums" in p and "drums" in tracks:
                write_drums(tracks["drums"], plan, bar, v, k == 0, fill, "light" in p)
            if "timpani" in p and "timpani" in tracks and k % 2 == 0:
                tracks["timpani"].note(bar * BAR, BAR // 2, plan.tonic + chord[0] % 12, v + 20)
        for key, group in melody_bars.items():
            shifted = [(i + offset, c) for i, c in group]
            write_melody(tracks["melody"], plan, shifted, np.random.default_rng(melody_rng_state + key), 92)
        for key, group in lead_bars.items():
            shifted = [(i + offset, c) for i, c in group]
            write_melody(tracks["lead"], plan, shifted, np.random.default_rng(melody_rng_state + 101 + key), 88)
    return song, loop_bars * BAR
