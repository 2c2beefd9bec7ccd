#!/usr/bin/python3
"""Bakes every sound and music file of the game from our own generators.

    /usr/bin/python3 tools/audio/bake.py            # everything
    /usr/bin/python3 tools/audio/bake.py sfx voices # only some groups (sfx, voices, music)
    /usr/bin/python3 tools/audio/bake.py --check    # measure what is on disk, bake nothing

Writes assets/resources/Sound/**.wav, assets/resources/Music/**.ogg and the list
of resource paths tests/data/required-assets/audio.txt.
"""

import argparse
import subprocess
import sys
from pathlib import Path

import numpy as np

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import dsp  # noqa: E402
import music  # noqa: E402
import sfx  # noqa: E402
import tracks  # noqa: E402
import voices  # noqa: E402

ROOT = HERE.parent.parent
RESOURCES = ROOT / "assets" / "resources"
MANIFEST = ROOT / "tests" / "data" / "required-assets" / "audio.txt"

# Folders the game loads whole (one clip picked at random, or one per blade).
FOLDERS = [
    "Sound/hero/step", "Sound/hero/attack", "Sound/hero/hitOn", "Sound/hero/bigAttack",
    "Sound/hero/jili", "Sound/hero/skill3/sword",
    "Sound/enemy/damage/man", "Sound/enemy/damage/woman",
    "Sound/enemy/dead/man", "Sound/enemy/dead/woman",
    "Music/fight",
]


def log(text):
    print(text, flush=True)


def finish_effect(path, samples, category):
    """Trim, fade and bring a clip to its category's loudness; returns the finished samples."""
    x = np.asarray(samples, dtype=float)
    if path not in sfx.LOOPING:
        if path.rsplit("/", 1)[0] not in sfx.UNTRIMMED:
            x = dsp.trim_silence(x, -55.0, 0.03)
        x = dsp.fade(x, 0.0015, min(0.03, len(x) / dsp.RATE * 0.2))
    else:
        x = dsp.make_loop(x, dsp.seconds(1.0), equal_power=True)
    x = x - np.mean(x) if path in sfx.LOOPING else x
    return dsp.normalise(x, sfx.TARGETS[category], -1.0)


def write_effect(path, samples, category, report):
    x = finish_effect(path, samples, category)
    out = RESOURCES / (path + ".wav")
    out.parent.mkdir(parents=True, exist_ok=True)
    dsp.write_wav(out, x)
    report.append((path, category, len(x) / dsp.RATE, dsp.to_db(dsp.short_term_rms(x)),
                   dsp.to_db(float(np.max(np.abs(x))))))


def bake_sfx(report):
    log("effects:")
    for path, category, recipe, seed in sfx.EFFECTS:
        rng = np.random.default_rng(seed)
        write_effect(path, recipe(rng), category, report)


def bake_voices(report):
    log("voices:")
    for path, samples in voices.render_all():
        write_effect(path, samples, "voice", report)


def bake_music():
    log("music:")
    return music.bake_all(RESOURCES, tracks.TRACKS, log)


def print_effects(report):
    by_category = {}
    for path, category, length, loud, peak in report:
        log(f"  {path:42s} {category:8s} {length:5.2f} s  rms50ms {loud:6.1f}  peak {peak:5.1f} dBFS")
        by_category.setdefault(category, []).append(loud)
    for category, values in sorted(by_category.items()):
        log(f"  [{category}] {len(values)} clips, loudest-50ms RMS {min(values):.1f} .. {max(values):.1f} dBFS")


def manifest_lines():
    lines = set(f"audio-folder {f}" for f in FOLDERS)
    folder_set = set(FOLDERS)
    for path, *_ in sfx.EFFECTS:
        if path.rsplit("/", 1)[0] not in folder_set:
            lines.add(f"audio {path}")
    for path, *_ in voices.VOICES:
        if path.rsplit("/", 1)[0] not in folder_set:
            lines.add(f"audio {path}")
    for path in tracks.TRACKS:
        lines.add(f"audio {path}")
    for k in range(sfx.SWORD_BLADES):
        lines.add(f"audio Sound/hero/skill3/sword/sword{k:02d}")
    return sorted(lines)


def write_manifest():
    MANIFEST.parent.mkdir(parents=True, exist_ok=True)
    MANIFEST.write_text("\n".join(manifest_lines()) + "\n")
    log(f"wrote {MANIFEST.relative_to(ROOT)}")


def check():
    """Measure every file on disk with sox and confirm each manifest line resolves.

    A problem is a missing clip or folder, a peak above -1 dBFS, a sample rate other
    than 44.1 kHz or a music track outside 40 to 90 seconds.
    """
    problems = 0
    for line in manifest_lines():
        kind, path = line.split(" ", 1)
        base = RESOURCES / path
        if kind == "audio":
            found = [p for p in (base.with_suffix(".ogg"), base.with_suffix(".wav")) if p.is_file()]
        else:
            found = sorted(base.glob("*.ogg")) + sorted(base.glob("*.wav")) if base.is_dir() else []
        if not found:
            log(f"  MISSING {line}")
            problems += 1
    files = sorted((RESOURCES / "Sound").rglob("*.wav")) + sorted((RESOURCES / "Music").rglob("*.ogg"))
    total = 0
    for f in files:
        stat = subprocess.run(["sox", str(f), "-n", "stat"], capture_output=True, text=True).stderr
        fields = {}
        for row in stat.splitlines():
            if ":" in row:
                key, value = row.split(":", 1)
                fields[key.strip()] = value.strip()
        peak = max(abs(float(fields["Maximum amplitude"])), abs(float(fields["Minimum amplitude"])))
        rms = float(fields["RMS     amplitude"])
        total += f.stat().st_size
        length = float(fields["Length (seconds)"])
        rate = subprocess.run(["soxi", "-r", str(f)], capture_output=True, text=True).stdout.strip()
        flag = ""
        if peak > dsp.db(-1.0):
            flag += "  PEAK ABOVE -1 dBFS"
        if rate != str(dsp.RATE):
            flag += f"  RATE {rate}"
        if f.suffix == ".ogg" and not 40.0 <= length <= 90.0:
            flag += "  MUSIC LENGTH OUTSIDE 40..90 s"
        problems += bool(flag)
        log(f"  {f.relative_to(RESOURCES)}  {length:6.2f} s  peak "
            f"{dsp.to_db(peak):5.1f} dBFS  rms {dsp.to_db(rms):6.1f} dBFS{flag}")
    log(f"  {len(files)} files, {total / 1e6:.2f} MB, {problems} problem(s)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("groups", nargs="*", help="sfx, voices, music (default: all)")
    parser.add_argument("--check", action="store_true", help="only measure the files on disk")
    args = parser.parse_args()
    if args.check:
        return 1 if check() else 0
    groups = args.groups or ["sfx", "voices", "music"]
    unknown = set(groups) - {"sfx", "voices", "music"}
    if unknown:
        parser.error(f"unknown group(s): {', '.join(sorted(unknown))}")
    report = []
    if "sfx" in groups:
        bake_sfx(report)
    if "voices" in groups:
        bake_voices(report)
    print_effects(report)
    if "music" in groups:
        bake_music()
    write_manifest()
    return 1 if check() else 0


if __name__ == "__main__":
    sys.exit(main())
