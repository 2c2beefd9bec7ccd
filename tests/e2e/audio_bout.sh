#!/usr/bin/env bash
# The fight's final mix over a recorded bout: the built-in player fights level 0 in a real window for
# 50 s of frames while SDL's disk audio driver writes everything the mixer makes to a file (16-bit
# stereo at 44.1 kHz, as the game opens the device). Blows, skills and music stack throughout; the
# limiter must keep every sample below full scale, and the mix must still be loud (not silenced to
# get there). The fight's music comes in with a fade, not at full level on its first sample.
#   tests/e2e/audio_bout.sh path/to/bladeband       (DISPLAY must reach an X server)
set -euo pipefail
bin=${1:?usage: audio_bout.sh path/to/bladeband}
data=$(mktemp -d)
trap '[[ -n ${BLADEBAND_E2E_KEEP:-} ]] || rm -rf "$data"' EXIT
mix="$data/mix.raw"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$mix" \
    "$bin" --level 0 --autoplay --bouts 3 --frames 3000 --seed 7 --data-dir "$data" \
    --log-level info 2>"$data/log" >/dev/null
grep -q "audio: SDL_mixer output open" "$data/log" || { cat "$data/log"; echo "FAIL: no mixer output opened"; exit 1; }

python3 - "$mix" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder == "big":
    samples.byteswap()
seconds = len(samples) / 2 / 44100
if seconds < 20:
    sys.exit(f"FAIL: only {seconds:.1f} s of mix recorded")
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
peak = max(max(samples), -min(samples))
rms = math.sqrt(sum(s * s for s in samples) / len(samples))
print(f"{seconds:.1f} s of mix: peak {peak} ({20 * math.log10(max(peak, 1) / 32767):.2f} dBFS), "
      f"rms {20 * math.log10(max(rms, 1) / 32767):.1f} dBFS, {full} samples at full scale")
if full:
    sys.exit(f"FAIL: {full} samples at full scale")
def level(t0, t1):
    seg = samples[2 * int(t0 * 44100):2 * int(t1 * 44100)]
    return math.sqrt(sum(s * s for s in seg) / max(1, len(seg)))
start = next(i for i in range(0, len(samples), 2) if abs(samples[i]) > 50) / 2 / 44100
opening, settled = level(start, start + 0.1), level(start + 0.5, start + 0.6)
print(f"music from {start:.2f} s: rms {opening:.0f} in its first 0.1 s, {settled:.0f} half a second on")
if opening > 0.5 * settled:
    sys.exit("FAIL: the music starts at full level instead of fading in")
if peak < 32767 * 0.3:
    sys.exit("FAIL: the mix is too quiet to have been tested")
PY
