"""Fighter voices: short shouts and cries spoken by espeak-ng and roughened with sox.

A voice clip is (resource path, text, speaker, espeak pitch, espeak speed, sox effects).
Text in [[ ]] is espeak phonemes, used where spelling would be read out letter by letter.
The sox chain gives each speaker its character: the male boss is pitched down and
driven, the female boss pitched up and brighter, the hero sits between them.
"""

import subprocess
import tempfile
from pathlib import Path

from dsp import read_audio

# espeak-ng voice, then sox effects shared by all clips of that speaker.
SPEAKERS = {
    "man": ("en+m3", ["pitch", "-420", "overdrive", "10", "12", "gain", "-10", "lowpass", "3800",
                      "equalizer", "180", "1.2q", "4", "reverb", "18", "50", "60"]),
    "woman": ("en+f4", ["pitch", "120", "highpass", "180", "equalizer", "2600", "1.5q", "3",
                        "overdrive", "4", "10", "gain", "-8", "reverb", "15", "50", "55"]),
    "hero": ("en+m7", ["pitch", "-160", "overdrive", "6", "10", "gain", "-9", "lowpass", "5000",
                       "equalizer", "220", "1.2q", "3", "reverb", "12", "50", "50"]),
}

# Per-clip shaping: a hurt grunt is clipped short, a death cry stretched with a falling pitch.
HURT = ["tempo", "1.15"]


def _cry(cents):
    return ["tempo", "0.8", "bend", f"0.12,{cents},0.5", "tremolo", "7", "22"]


VOICES = [
    # boss, hurt ("Sound/enemy/damage/<man|woman>")
    ("Sound/enemy/damage/man/damage00", "ugh", "man", 35, 170, HURT),
    ("Sound/enemy/damage/man/damage01", "argh", "man", 30, 180, HURT),
    ("Sound/enemy/damage/man/damage02", "ah", "man", 45, 190, HURT),
    ("Sound/enemy/damage/man/damage03", "[[h'Vn]]", "man", 40, 170, HURT),
    ("Sound/enemy/damage/man/damage04", "[['Uf]]", "man", 30, 180, HURT),
    ("Sound/enemy/damage/woman/damage00", "ah", "woman", 60, 190, HURT),
    ("Sound/enemy/damage/woman/damage01", "ugh", "woman", 55, 180, HURT),
    ("Sound/enemy/damage/woman/damage02", "[[kj'a:]]", "woman", 70, 200, HURT),
    ("Sound/enemy/damage/woman/damage03", "hah", "woman", 65, 190, HURT),
    ("Sound/enemy/damage/woman/damage04", "[[h'V]]", "woman", 60, 170, HURT),
    # boss, heavy hurt and death ("Sound/enemy/dead/<man|woman>")
    ("Sound/enemy/dead/man/dead00", "aaargh", "man", 35, 120, _cry(-500)),
    ("Sound/enemy/dead/man/dead01", "nooo", "man", 30, 110, _cry(-400)),
    ("Sound/enemy/dead/man/dead02", "[[w'a:a:]]", "man", 40, 120, _cry(-600)),
    ("Sound/enemy/dead/man/dead03", "gaaah", "man", 30, 130, _cry(-450)),
    ("Sound/enemy/dead/woman/dead00", "aaaah", "woman", 70, 120, _cry(-500)),
    ("Sound/enemy/dead/woman/dead01", "nooo", "woman", 60, 110, _cry(-400)),
    ("Sound/enemy/dead/woman/dead02", "[[kj'a:a:]]", "woman", 75, 120, _cry(-600)),
    ("Sound/enemy/dead/woman/dead03", "[['i:ja:a:]]", "woman", 65, 120, _cry(-450)),
    # hero: shouts of the third combo hit ("Sound/hero/jili"), hurt and heavy hurt
    ("Sound/hero/jili/jili00", "[[h'ja:]]", "hero", 50, 220, ["tempo", "1.1"]),
    ("Sound/hero/jili/jili01", "hah", "hero", 55, 220, ["tempo", "1.1"]),
    ("Sound/hero/jili/jili02", "tah", "hero", 50, 230, ["tempo", "1.1"]),
    ("Sound/hero/jili/jili03", "[[s@j'a:]]", "hero", 52, 230, ["tempo", "1.05"]),
    ("Sound/hero/damage", "ugh", "hero", 45, 180, HURT),
    ("Sound/hero/bigDamage", "gaaah", "hero", 42, 130, _cry(-300)),
]


def speak(text, speaker, pitch, speed, shaping, work_dir):
    """Render one voice clip and return its samples at 44.1 kHz."""
    voice, colour = SPEAKERS[speaker]
    raw = Path(work_dir) / "raw.wav"
    done = Path(work_dir) / "done.wav"
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", "120",
                    "-w", str(raw), text], check=True)
    chain = ["gain", "-10", "highpass", "90"] + shaping + ["pad", "0", "0.35"] + colour + ["rate", "-v", "44100"]
    subprocess.run(["sox", "-D", "-V2", str(raw), "-b", "32", "-e", "floating-point", str(done)]
                   + chain, check=True)
    return read_audio(done)


def render_all():
    """Yield (path, samples) for every voice clip."""
    with tempfile.TemporaryDirectory() as work_dir:
        for path, text, speaker, pitch, speed, shaping in VOICES:
            yield path, speak(text, speaker, pitch, speed, shaping, work_dir)
