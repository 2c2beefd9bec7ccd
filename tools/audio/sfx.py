"""Synthesised sound effects: blades, blows, skills, footsteps, UI and ambience.

Each recipe is a function of a numpy Generator returning mono samples. The
table EFFECTS at the bottom names every clip (resource path without extension),
its loudness category and its seed; bake.py renders and normalises them.
"""

import numpy as np

from dsp import (RATE, brown, drive, env_bump, env_exp, fit, highpass, mix, pink, seconds,
                 simple_reverb, sine_sweep, svf, timeline, tone, white)

# ------------------------------------------------------------ building blocks


def swish(rng, duration=0.28, low=500.0, high=4500.0, peak=0.4, q=1.6, body=0.0):
    """A blade cutting air: band-passed noise whose centre rises and falls with the blade's speed."""
    t = timeline(duration)
    pos = t / duration
    speed = np.exp(-((pos - peak) / 0.22) ** 2)
    centre = low + (high - low) * speed
    noise = white(rng, duration)
    band = svf(noise, centre, q=q, mode="bp")
    air = svf(noise, centre * 1.8, q=0.7, mode="hp") * 0.12 * speed
    out = (band + air) * env_bump(duration, peak * duration, peak * duration, duration * 0.35)
    if body:
        low_noise = svf(brown(rng, duration), 300.0 + 500.0 * speed, q=0.9, mode="lp")
        out += body * low_noise * speed
    return out


def thump(start=160.0, end=45.0, duration=0.18, tau=0.06):
    """Body impact: a fast falling sine."""
    return sine_sweep(start, end, duration, curve=0.35) * env_exp(duration, tau, attack=0.0008)


def crack(rng, duration=0.05, cutoff=2500.0, tau=0.012):
    """Sharp transient at the moment of contact."""
    return highpass(white(rng, duration), cutoff) * env_exp(duration, tau, attack=0.0003)


def metal(freq, duration=0.7, tau=0.25, bright=1.0):
    """Inharmonic partials of struck steel."""
    partials = ((1.0, 1.0), (2.76, 0.55 * bright), (5.40, 0.32 * bright), (8.93, 0.18 * bright),
                (1.007, 0.6))
    t = timeline(duration)
    out = np.zeros_like(t)
    for index, (ratio, amp) in enumerate(partials):
        if freq * ratio > 0.42 * RATE:  # above the audible band it would only alias
            continue
        decay = tau / (1.0 + 0.5 * index)
        out += amp * np.sin(2 * np.pi * freq * ratio * t + index) * np.exp(-t / decay)
    return out * env_exp(duration, duration, attack=0.001)


def rumble(rng, duration, cutoff_start=900.0, cutoff_end=120.0, tau=0.4):
    n = seconds(duration)
    cut = np.geomspace(cutoff_start, cutoff_end, n)
    return svf(brown(rng, duration) + 0.3 * white(rng, duration), cut, q=0.8) * env_exp(duration, tau)


# ----------------------------------------------------------- hero: blades


def attack(rng):
    """Quick light sword swing (combo hits 1 and 2)."""
    dur = rng.uniform(0.24, 0.32)
    low, high = rng.uniform(400, 700), rng.uniform(3500, 5500)
    s = swish(rng, dur, low, high, peak=rng.uniform(0.32, 0.45), q=rng.uniform(1.4, 2.2))
    ring = metal(rng.uniform(2400, 3200), 0.3, 0.08, 0.6) * 0.05
    return mix(s, (0.02, ring))


def big_attack(rng):
    """Heavy two-handed slash (combo hit 3): longer, lower, with weight."""
    dur = rng.uniform(0.42, 0.5)
    s = swish(rng, dur, rng.uniform(250, 350), rng.uniform(2600, 3400), peak=0.45, q=1.3,
              body=0.7)
    s2 = swish(rng, dur * 0.9, 600, 6000, peak=0.5, q=2.5) * 0.4
    ring = metal(rng.uniform(1500, 1900), 0.5, 0.12, 0.8) * 0.06
    return mix(s, (0.03, s2), (0.1, ring))


def hit_on(rng):
    """A blade landing on a body: crack, slap of noise, low thump."""
    dur = 0.3
    slap = svf(white(rng, dur), rng.uniform(1800, 2600), q=0.9) * env_exp(dur, rng.uniform(0.03, 0.045))
    body = thump(rng.uniform(150, 190), rng.uniform(45, 60), dur, rng.uniform(0.05, 0.07))
    cut = swish(rng, 0.12, 1500, 6000, peak=0.3, q=2.0) * 0.5
    return drive(mix(crack(rng) * 0.6, slap, body * 0.9, cut), 1.6)


def heavy_hit(rng, weight=1.0):
    """Big blow: deeper thump, longer crunch, a short room tail."""
    dur = 0.6
    slap = svf(white(rng, dur), 1400, q=0.8) * env_exp(dur, 0.07)
    body = thump(140 - 20 * weight, 38, dur, 0.12 + 0.04 * weight)
    crunch = rumble(rng, dur, 2200, 200, 0.12)
    dry = drive(mix(crack(rng, 0.06, 2000, 0.015) * 0.7, slap, body * 1.1, crunch * 0.8), 2.0)
    return simple_reverb(dry, room=0.3, wet=0.18)


def sword_shing(rng, index):
    """One blade of the third skill: a bright slash with a ringing steel tail, rising per blade."""
    base = 1250.0 * 2.0 ** (index / 12.0 * 2.0)
    s = swish(rng, 0.2, 900, 7000, peak=0.35, q=2.4) * 0.8
    ring = metal(base * rng.uniform(0.99, 1.01), 0.65, 0.3, 1.0) * 0.35
    return mix(s, (0.045, crack(rng, 0.03, 4000, 0.006) * 0.5), (0.05, ring))


# ----------------------------------------------------------- hero: skills


def air_rise(rng, duration=0.7, low=250.0, high=5000.0):
    """Rising whoosh of gathered power."""
    t = timeline(duration)
    pos = t / duration
    centre = low * (high / low) ** (pos ** 1.5)
    noise = white(rng, duration)
    band = svf(noise, centre, q=2.5, mode="bp")
    amp = pos ** 1.6 * (1.0 - np.clip((pos - 0.92) / 0.08, 0, 1))
    shimmer = sine_sweep(low * 2, high * 0.6, duration, curve=1.5) * 0.04 * pos
    return (band + shimmer) * amp


def burst(rng, duration=0.9, sub=55.0):
    """Energy release: noise blast that closes from bright to dark over a sub-bass drop."""
    n = seconds(duration)
    cut = np.geomspace(9000, 300, n)
    blast = svf(white(rng, duration), cut, q=0.9) * env_exp(duration, 0.18, attack=0.004)
    boom = sine_sweep(sub * 2.2, sub, duration, curve=0.4) * env_exp(duration, 0.25, attack=0.003)
    whoosh = swish(rng, duration * 0.6, 400, 3000, peak=0.2, q=1.2) * 0.5
    return drive(mix(blast, boom * 1.1, whoosh), 1.5)


def hit_air(rng):
    """A flurry of cuts through the air (skill 1)."""
    parts = []
    for k in range(4):
        parts.append((k * 0.075, swish(rng, 0.18, 600, 6000 - 600 * k, peak=0.35, q=2.0)))
    return mix(*parts)


def skill_hit(rng):
    """Skill blow landing: heavy hit with a steel ring on top."""
    return mix(heavy_hit(rng, 1.2), (0.005, metal(1800, 0.5, 0.15, 0.8) * 0.18))


def wind(rng, duration=1.6, loop=False):
    """Gusting wind: pink noise through a slowly wandering resonant band."""
    t = timeline(duration)
    cycles = max(1, int(round(duration / 0.55)))
    lfo = 0.5 + 0.5 * np.sin(2 * np.pi * cycles * t / duration + rng.uniform(0, 6.28))
    lfo2 = 0.5 + 0.5 * np.sin(2 * np.pi * (cycles * 2 + 1) * t / duration)
    centre = 380 + 1400 * lfo * (0.7 + 0.3 * lfo2)
    noise = pink(rng, duration)
    howl = svf(noise, centre, q=4.0, mode="bp") * 2.0
    hiss = svf(noise, 2500, q=0.6, mode="hp") * 0.25
    out = (howl + hiss) * (0.55 + 0.45 * lfo)
    if loop:
        return out
    return out * env_bump(duration, duration * 0.35, duration * 0.35, duration * 0.4)


def feng(rng):
    """Skill 2's whirlwind."""
    return mix(wind(rng, 1.5), (0.0, swish(rng, 0.5, 300, 2500, peak=0.5, q=1.2, body=0.5) * 0.6))


def skill2_start(rng):
    """Skill 2 wind-up: a spinning double whoosh."""
    return mix(swish(rng, 0.35, 300, 3000, peak=0.5, q=1.2, body=0.5),
               (0.22, swish(rng, 0.35, 400, 4200, peak=0.45, q=1.5)))


def bomb(rng, duration=1.8, size=1.0):
    """Explosion: crack, roaring noise closing down, a deep boom and debris."""
    n = seconds(duration)
    roar = svf(white(rng, duration) * 0.6 + brown(rng, duration), np.geomspace(7000, 150, n),
               q=0.7) * env_exp(duration, 0.35 * size, attack=0.002)
    boom = sine_sweep(90 * size ** -0.3, 30, duration, curve=0.3) * env_exp(duration, 0.4 * size)
    debris = np.zeros(n)
    for _ in range(14):
        at = rng.uniform(0.08, 0.9) * duration
        grain = crack(rng, 0.03, rng.uniform(1500, 4000), 0.006) * rng.uniform(0.05, 0.15)
        start = seconds(at)
        debris[start:start + len(grain)] += grain[:max(0, n - start)]
    dry = drive(mix(crack(rng, 0.04, 1000, 0.01), roar * 1.2, boom * 1.3, debris), 2.2)
    return simple_reverb(dry, room=0.45, wet=0.2)


# ------------------------------------------------------------- footsteps


def step(rng):
    """Footstep on packed earth: heel thump and a gritty scuff."""
    dur = rng.uniform(0.16, 0.22)
    heel = thump(rng.uniform(95, 120), rng.uniform(50, 60), dur, 0.025)
    grit = svf(white(rng, dur), rng.uniform(900, 1600), q=1.1, mode="bp")
    grit *= env_exp(dur, rng.uniform(0.025, 0.04), attack=0.002)
    scuff = svf(white(rng, dur), rng.uniform(2800, 3800), q=0.9, mode="bp") * env_bump(dur, 0.05, 0.04, 0.05) * 0.35
    # The game plays the next step as soon as one ends, so the clip's length (with its
    # silent tail) sets the running cadence: about three steps a second.
    return fit(mix(heel * 0.8, (0.004, grit * 0.9), (0.01, scuff)), seconds(rng.uniform(0.30, 0.34)))


# --------------------------------------------------------- boss attacks


def punch(rng):
    """Bare-handed strike landing (boss 2002's combo)."""
    return mix(swish(rng, 0.12, 300, 2200, peak=0.6, q=1.0, body=0.6) * 0.6, (0.07, hit_on(rng)))


def ground_slam(rng):
    """Boss 2003's slam that shakes the screen: impact, quake rumble, scattering stones."""
    quake = rumble(rng, 1.4, 500, 60, 0.5)
    return mix(bomb(rng, 1.4, 0.8) * 0.8, quake * 1.2, heavy_hit(rng, 1.5) * 0.8)


def dark_air(rng):
    """Boss 2006 gathering darkness: a low, rising hum under a whoosh."""
    dur = 0.9
    hum = sine_sweep(70, 140, dur, curve=1.5) + 0.5 * sine_sweep(105, 210, dur, curve=1.5)
    hum *= env_bump(dur, dur * 0.8, dur * 0.8, dur * 0.2)
    return mix(air_rise(rng, dur, 150, 3000), drive(hum, 2.0) * 0.35)


# -------------------------------------------------------------------- UI


def blip(freq, duration=0.07, tau=0.018):
    body = tone(freq, duration, ((1, 1.0), (2, 0.3), (3, 0.1)))
    return body * env_exp(duration, tau, attack=0.0015)


def ui_click(rng):
    return mix(blip(1320), crack(rng, 0.01, 3000, 0.002) * 0.3)


def ui_back(rng):
    return mix(blip(990, 0.08), (0.06, blip(660, 0.1, 0.03)))


def ui_toggle(rng):
    return mix(blip(880, 0.06), (0.05, blip(1320, 0.09, 0.03)))


def ui_tick(rng):
    """Wooden tick of the turning selection disc."""
    wood = svf(white(rng, 0.05), 1900, q=6.0, mode="bp") * env_exp(0.05, 0.008)
    return mix(wood, tone(620, 0.05, ((1, 0.4),), 0.01))


def chime(freqs, gap=0.09, length=0.5):
    parts = []
    for k, f in enumerate(freqs):
        bell = tone(f, length, ((1, 1.0), (2.0, 0.35), (3.0, 0.12)), decay=0.22)
        parts.append((k * gap, bell * env_exp(length, length, attack=0.002)))
    return mix(*parts)


def ui_pickup(rng):
    return chime([784.0, 988.0, 1175.0, 1568.0], 0.055, 0.4)


def ui_star(rng):
    return mix(chime([1046.5, 1568.0], 0.05, 0.6), swish(rng, 0.25, 2000, 8000, 0.3, 3.0) * 0.2)


def ui_win(rng):
    return chime([523.25, 659.25, 783.99, 1046.5, 1318.5], 0.11, 0.9)


def ui_lose(rng):
    return chime([587.33, 523.25, 466.16, 392.0], 0.16, 0.9)


def ui_vs(rng):
    """The versus plate slamming in: impact plus a long steel ring."""
    return mix(heavy_hit(rng, 1.2), (0.0, metal(880, 1.3, 0.5, 0.9) * 0.25),
               (0.0, metal(1320, 1.0, 0.35, 0.7) * 0.12))


def ui_go(rng):
    """Bout start: a rising whoosh into a bright hit."""
    return mix(air_rise(rng, 0.45, 300, 6000) * 0.8, (0.42, burst(rng, 0.7, 70) * 0.9),
               (0.42, metal(1046.5, 0.8, 0.3, 0.8) * 0.2))


# --------------------------------------------------- ambience (loopable)


def ambient_wind(rng):
    return wind(rng, 9.0, loop=True)  # 8 s after the loop crossfade


# ------------------------------------------------------------- the table
# (resource path, category, recipe, seed). Categories share one loudness target.


def _variants(folder, name, category, recipe, count, seed):
    return [(f"{folder}/{name}{k:02d}", category, recipe, seed + k) for k in range(count)]


def _sword(index):
    return lambda rng: sword_shing(rng, index)


SWORD_BLADES = 8

EFFECTS = (
    _variants("Sound/hero/step", "step", "step", step, 6, 100)
    + _variants("Sound/hero/attack", "attack", "swing", attack, 4, 200)
    + _variants("Sound/hero/hitOn", "hitOn", "hit", hit_on, 4, 300)
    + _variants("Sound/hero/bigAttack", "bigAttack", "swing", big_attack, 3, 400)
    + [
        ("Sound/hero/skill1/air", "skill", air_rise, 500),
        ("Sound/hero/skill1/burst", "skill", burst, 501),
        ("Sound/hero/skill1/hit_air", "swing", hit_air, 502),
        ("Sound/hero/skill1/hit", "hit", skill_hit, 503),
        ("Sound/hero/skill2/1", "swing", skill2_start, 510),
        ("Sound/hero/skill2/feng", "skill", feng, 511),
        ("Sound/hero/skill2/3", "hit", lambda rng: heavy_hit(rng, 1.0), 512),
        ("Sound/hero/skill3/air", "skill", lambda rng: air_rise(rng, 0.9, 200, 6000), 520),
        ("Sound/hero/skill3/burst", "skill", lambda rng: burst(rng, 1.0, 48), 521),
        ("Sound/hero/skill3/bomb", "blast", bomb, 522),
    ]
    + [(f"Sound/hero/skill3/sword/sword{k:02d}", "swing", _sword(k), 530 + k)
       for k in range(SWORD_BLADES)]
    + [
        ("Sound/enemy/2002/atk_00", "hit", punch, 600),
        ("Sound/enemy/2003/skill1", "blast", ground_slam, 610),
        ("Sound/enemy/2006/atk_hit", "swing", attack, 620),
        ("Sound/enemy/2006/atk_hit_heavy", "swing", big_attack, 621),
        ("Sound/enemy/2006/atk_hitOn", "hit", hit_on, 622),
        ("Sound/enemy/2006/skill1_air", "skill", dark_air, 623),
        ("Sound/enemy/2006/skill1_burst", "skill", lambda rng: burst(rng, 1.0, 42), 624),
        ("Sound/enemy/2006/skill1_hit_air", "swing", hit_air, 625),
        ("Sound/enemy/2006/skill1_hitOn", "hit", skill_hit, 626),
        ("Sound/enemy/2006/skill2_air", "skill", lambda rng: air_rise(rng, 0.6, 300, 4000), 627),
        ("Sound/enemy/2006/skill2_burst", "skill", lambda rng: burst(rng, 0.8, 60), 628),
        ("Sound/enemy/2006/skill2_bomb", "blast", lambda rng: bomb(rng, 1.6, 1.2), 629),
        ("Sound/ui/click", "ui", ui_click, 700),
        ("Sound/ui/back", "ui", ui_back, 701),
        ("Sound/ui/toggle", "ui", ui_toggle, 702),
        ("Sound/ui/tick", "ui", ui_tick, 703),
        ("Sound/ui/pickup", "ui", ui_pickup, 704),
        ("Sound/ui/star", "ui", ui_star, 705),
        ("Sound/ui/win", "ui", ui_win, 706),
        ("Sound/ui/lose", "ui", ui_lose, 707),
        ("Sound/ui/vs", "ui", ui_vs, 708),
        ("Sound/ui/go", "ui", ui_go, 709),
        ("Sound/ambient/wind", "ambient", ambient_wind, 800),
    ]
)

# Loudest 50 ms RMS per category, in dBFS; every clip is also held under -1 dBFS peak.
TARGETS = {
    "step": -21.0,
    "swing": -15.0,
    "hit": -12.0,
    "skill": -14.0,
    "blast": -11.0,
    "ui": -17.0,
    "ambient": -24.0,
    "voice": -13.0,
}

# Clips that loop in the game: no fades and no trimming, so the end flows into the start.
LOOPING = {"Sound/ambient/wind"}

# Folders whose clips keep their silent tail (it is part of their timing).
UNTRIMMED = {"Sound/hero/step"}
