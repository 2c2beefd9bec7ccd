"""Small signal-processing toolbox for the sound bakers (numpy only).

Everything works on float64 arrays at RATE samples per second, mono unless
noted. Randomness always comes from a numpy Generator handed in by the caller,
so a recipe with a fixed seed bakes the same samples every time.
"""

import math
import subprocess
import wave

import numpy as np

RATE = 44100


def seconds(n):
    """Number of samples in n seconds."""
    return int(round(n * RATE))


def timeline(duration):
    """Sample times 0 .. duration (exclusive), in seconds."""
    return np.arange(seconds(duration)) / RATE


def db(value):
    """Linear gain of a level in decibels."""
    return 10.0 ** (value / 20.0)


def to_db(value):
    return 20.0 * math.log10(max(value, 1e-12))


# ---------------------------------------------------------------- sources


def white(rng, duration):
    return rng.uniform(-1.0, 1.0, seconds(duration))


def pink(rng, duration):
    """Pink-ish noise: white noise shaped by 1/sqrt(f) in the frequency domain."""
    n = seconds(duration)
    spectrum = np.fft.rfft(rng.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    freqs[0] = freqs[1] if n > 1 else 1.0
    spectrum /= np.sqrt(freqs)
    out = np.fft.irfft(spectrum, n)
    return out / (np.max(np.abs(out)) + 1e-12)


def brown(rng, duration):
    """Brown noise (integrated white noise with a leak), good for rumbles."""
    x = rng.standard_normal(seconds(duration))
    out = leaky_integrate(x, 0.995)
    out -= np.mean(out)
    return out / (np.max(np.abs(out)) + 1e-12)


def leaky_integrate(x, leak):
    out = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = acc * leak + v
        out[i] = acc
    return out


def sine_sweep(f_start, f_end, duration, curve=1.0, phase=0.0):
    """Sine whose frequency glides from f_start to f_end (exponential glide)."""
    t = timeline(duration)
    frac = (t / max(duration, 1e-9)) ** curve
    freq = f_start * (f_end / f_start) ** frac
    return np.sin(phase + 2.0 * np.pi * np.cumsum(freq) / RATE)


def tone(freq, duration, partials=((1.0, 1.0),), decay=None):
    """Sum of partials (ratio, amplitude); each decays by its own time if decay is given."""
    t = timeline(duration)
    out = np.zeros_like(t)
    for index, (ratio, amp) in enumerate(partials):
        if freq * ratio > 0.42 * RATE:
            continue
        part = amp * np.sin(2.0 * np.pi * freq * ratio * t + index * 0.7)
        if decay is not None:
            part *= np.exp(-t / (decay / (1.0 + 0.6 * index)))
        out += part
    return out


# -------------------------------------------------------------- envelopes


def env_exp(duration, tau, attack=0.001):
    t = timeline(duration)
    a = np.clip(t / max(attack, 1e-6), 0.0, 1.0)
    return a * np.exp(-t / tau)


def env_bump(duration, peak, width_in, width_out):
    """A swell: raised-cosine rise to peak time, then a fall (for swishes and whooshes)."""
    t = timeline(duration)
    out = np.zeros_like(t)
    rise = (t <= peak)
    out[rise] = 0.5 - 0.5 * np.cos(np.pi * np.clip((t[rise] - (peak - width_in)) / width_in, 0, 1))
    fall = ~rise
    out[fall] = np.exp(-((t[fall] - peak) / width_out) ** 2 * 2.0)
    return out


def fit(x, n):
    """Pad with zeros or cut to exactly n samples."""
    if len(x) >= n:
        return x[:n]
    return np.concatenate([x, np.zeros(n - len(x))])


def mix(*parts):
    """Sum parts of different lengths, each given as (offset seconds, signal) or a signal."""
    items = [(0.0, p) if isinstance(p, np.ndarray) else p for p in parts]
    n = max(seconds(off) + len(sig) for off, sig in items)
    out = np.zeros(n)
    for off, sig in items:
        start = seconds(off)
        out[start:start + len(sig)] += sig
    return out


# ---------------------------------------------------------------- filters


def svf(x, cutoff, q=0.707, mode="lp"):
    """Zero-delay state-variable filter; cutoff (Hz) may be a number or one value per sample."""
    n = len(x)
    cut = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    cut = np.clip(cut, 10.0, RATE * 0.45)
    g = np.tan(np.pi * cut / RATE)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    out = np.empty(n)
    ic1 = ic2 = 0.0
    pick = {"lp": 0, "bp": 1, "hp": 2}[mode]
    xs = x.tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v0 = xs[i]
        v3 = v0 - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if pick == 0:
            out[i] = v2
        elif pick == 1:
            out[i] = v1
        else:
            out[i] = v0 - k * v1 - v2
    return out


def one_pole_lp(x, cutoff):
    coeff = math.exp(-2.0 * math.pi * cutoff / RATE)
    out = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x.tolist()):
        acc = v + coeff * (acc - v)
        out[i] = acc
    return out


def highpass(x, cutoff):
    return x - one_pole_lp(x, cutoff)


def drive(x, amount):
    """Soft saturation; amount 1 is gentle, 5 is crunchy."""
    return np.tanh(x * amount) / math.tanh(amount)


def simple_reverb(x, room=0.35, wet=0.25, length=None):
    """A few feedback combs into two allpasses (a small, deterministic room)."""
    tail = seconds(room * 3.0)
    n = len(x) + tail if length is None else seconds(length)
    dry = fit(x, n)
    acc = np.zeros(n)
    for ms, fb in ((29.7, 0.77), (37.1, 0.74), (41.1, 0.72), (43.7, 0.70)):
        d = seconds(ms / 1000.0)
        y = dry.copy()
        gain = fb * (0.6 + room)
        gain = min(gain, 0.93)
        for start in range(d, n, d):
            end = min(start + d, n)
            y[start:end] += gain * y[start - d:end - d]
        acc += y
    acc = one_pole_lp(acc / 4.0, 5000.0)
    for ms in (5.0, 1.7):
        d = seconds(ms / 1000.0)
        y = np.zeros(n)
        for i in range(0, n, d):
            end = min(i + d, n)
            prev = y[i - d:end - d] if i >= d else np.zeros(end - i)
            prev_in = acc[i - d:end - d] if i >= d else np.zeros(end - i)
            y[i:end] = -0.6 * acc[i:end] + prev_in + 0.6 * prev
        acc = y
    return dry * (1.0 - wet) + acc * wet


# ------------------------------------------------------------- finishing


def fade(x, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine fades so a clip starts and ends at silence (no clicks)."""
    y = x.copy()
    n_in = min(len(y), max(1, seconds(fade_in)))
    n_out = min(len(y), max(1, seconds(fade_out)))
    y[:n_in] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(n_in) / n_in)
    y[len(y) - n_out:] *= 0.5 + 0.5 * np.cos(np.pi * (np.arange(n_out) + 1) / n_out)
    return y


def trim_silence(x, threshold_db=-60.0, keep=0.02):
    """Drop the silent tail (below threshold relative to the peak), keeping a short margin."""
    peak = np.max(np.abs(x)) + 1e-12
    loud = np.nonzero(np.abs(x) > peak * db(threshold_db))[0]
    if len(loud) == 0:
        return x
    end = min(len(x), loud[-1] + seconds(keep))
    start = max(0, loud[0] - seconds(0.002))
    return x[start:end]


def short_term_rms(x, window=0.05):
    """Loudest RMS over any window of the given length (the loudness of a short effect)."""
    n = max(1, seconds(window))
    if x.ndim > 1:
        x = np.mean(x * x, axis=1)
    else:
        x = x * x
    if len(x) <= n:
        return math.sqrt(float(np.mean(x)))
    c = np.concatenate([[0.0], np.cumsum(x)])
    windows = (c[n:] - c[:-n]) / n
    return math.sqrt(float(np.max(windows)))


def soft_limit(x, ceiling_db=-1.0, knee_db=-6.0):
    """Memoryless soft knee: untouched below the knee, never above the ceiling."""
    ceiling = db(ceiling_db)
    knee = db(ceiling_db + knee_db)
    y = x.copy()
    mag = np.abs(y)
    over = mag > knee
    span = ceiling - knee
    y[over] = np.sign(y[over]) * (knee + span * np.tanh((mag[over] - knee) / span))
    return y


def normalise(x, target_db, ceiling_db=-1.0, window=0.05):
    """Scale so the loudest short window sits at target_db RMS, then keep peaks under the ceiling."""
    level = short_term_rms(x, window)
    y = x * (db(target_db) / max(level, 1e-9))
    return soft_limit(y, ceiling_db)


# -------------------------------------------------------------------- I/O


def write_wav(path, x):
    """16-bit PCM WAV, mono (1-D array) or stereo (n x 2), rounded without dither."""
    data = np.clip(np.round(x * 32767.0), -32767, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_audio(path, channels=1):
    """Any file sox reads, as float64 samples at RATE (n, or n x channels)."""
    raw = subprocess.run(
        ["sox", "-D", str(path), "-t", "f32", "-r", str(RATE), "-c", str(channels), "-"],
        check=True, capture_output=True).stdout
    data = np.frombuffer(raw, dtype="<f4").astype(np.float64)
    return data if channels == 1 else data.reshape(-1, channels)


def write_f32(path, x):
    """Raw little-endian float32 (for handing samples to sox)."""
    with open(path, "wb") as f:
        f.write(np.asarray(x, dtype="<f4").tobytes())


def make_loop(x, crossfade, equal_power=False):
    """Cut x to len(x) - crossfade samples that loop seamlessly.

    The extra samples after the loop point are blended into the start, so the last
    kept sample flows into the first. The blend keeps the gain constant for
    material that repeats (music: both sides are the same notes), or the power
    constant for unrelated material (equal_power, e.g. noise).
    """
    n = len(x) - crossfade
    if n <= crossfade:
        raise ValueError("signal too short to loop with this crossfade")
    out = x[:n].copy()
    ramp = (np.arange(crossfade) + 0.5) / crossfade
    fade_in = np.sin(0.5 * np.pi * ramp)
    fade_out = np.cos(0.5 * np.pi * ramp)
    if not equal_power:
        fade_in, fade_out = fade_in ** 2, fade_out ** 2
    if x.ndim > 1:
        fade_in, fade_out = fade_in[:, None], fade_out[:, None]
    out[:crossfade] = x[:crossfade] * fade_in + x[n:] * fade_out
    return out
