"""Renders the music: MIDI from the composer, fluidsynth with the FluidR3 General MIDI
sound font, a seamless loop cut, loudness normalisation and OGG Vorbis encoding.

Seamless loop: the loop is written three times back to back and rendered in one
go. The middle copy already holds the ringing tails of the copy before it, so
it sounds exactly like the music does when the game repeats it. It is cut out
with a short extra stretch of the third copy, which is crossfaded into its
start (dsp.make_loop), so the last sample flows into the first.
"""

import subprocess
import tempfile
from pathlib import Path

import numpy as np

from compose import build
from dsp import RATE, db, make_loop, seconds, short_term_rms, soft_limit, write_f32
from midi import PPQ

SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
MUSIC_RMS_DB = -17.0     # long-term RMS of every track
CEILING_DB = -2.0        # lossy encoding adds up to about 1.5 dB to peaks
CROSSFADE = 0.05         # seconds blended across the loop point
OGG_QUALITY = "3"


def render_midi(midi_path, wav_path):
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-g", "0.6", "-r", str(RATE),
                    "-o", "synth.reverb.active=1", "-o", "synth.chorus.active=1",
                    "-o", "synth.cpu-cores=1",
                    "-F", str(wav_path), "-T", "raw", "-O", "float", "-E", "little",
                    str(SOUND_FONT), str(midi_path)], check=True, capture_output=True)
    data = np.fromfile(wav_path, dtype="<f4").astype(np.float64)
    return data.reshape(-1, 2)


def loop_samples(plan, loop_ticks):
    tempo_us = int(round(60_000_000 / plan.bpm))
    return int(round(loop_ticks * tempo_us / 1e6 / PPQ * RATE))


def rms(x):
    return float(np.sqrt(np.mean(x * x)))


def bake_track(plan, out_path, work_dir):
    """Render one track to out_path (.ogg); returns a dict of its measured figures."""
    song, loop_ticks = build(plan, copies=3)
    midi_path = Path(work_dir) / f"{plan.name}.mid"
    song.write(midi_path, loop_ticks * 3 + 4 * PPQ * 4)
    audio = render_midi(midi_path, Path(work_dir) / f"{plan.name}.raw")
    n = loop_samples(plan, loop_ticks)
    fade = seconds(CROSSFADE)
    need = 2 * n + fade
    if len(audio) < need:
        audio = np.concatenate([audio, np.zeros((need - len(audio), 2))])
    loop = make_loop(audio[n:2 * n + fade], fade)
    loop *= db(MUSIC_RMS_DB) / max(rms(loop), 1e-9)
    loop = soft_limit(loop, CEILING_DB, knee_db=-3.0)  # touches only the rare drum peaks

    raw = Path(work_dir) / f"{plan.name}.f32"
    write_f32(raw, loop.reshape(-1))
    out_path.parent.mkdir(parents=True, exist_ok=True)
    wav = Path(work_dir) / f"{plan.name}.wav"
    subprocess.run(["sox", "-D", "-t", "f32", "-r", str(RATE), "-c", "2", str(raw), "-b", "16", str(wav)],
                   check=True)
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-s", str(plan.seed), "-o", str(out_path),
                    "-t", plan.name, "-a", "Bladeband", str(wav)], check=True)
    jump = float(np.max(np.abs(loop[0] - loop[-1])))
    typical = float(np.percentile(np.abs(np.diff(loop, axis=0)), 99.9))
    return {"seconds": len(loop) / RATE, "rms_db": 20 * np.log10(rms(loop)),
            "peak_db": 20 * np.log10(np.max(np.abs(loop))), "loop_jump": jump, "step_p999": typical,
            "short_rms_db": 20 * np.log10(short_term_rms(loop, 3.0))}


def bake_all(resources, tracks, log):
    results = {}
    with tempfile.TemporaryDirectory() as work_dir:
        for path, plan in tracks.items():
            out = resources / (path + ".ogg")
            results[path] = bake_track(plan, out, work_dir)
            r = results[path]
            log(f"  {path}.ogg  {r['seconds']:.1f} s  rms {r['rms_db']:.1f} dBFS  peak {r['peak_db']:.1f} dBFS"
                f"  loop jump {r['loop_jump']:.4f} (99.9% step {r['step_p999']:.4f})")
    return results
