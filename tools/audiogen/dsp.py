"""Small sample-buffer toolkit: oscillators, filters, envelopes, mixing and WAV I/O.

Buffers are plain lists of floats in -1..1. Everything is deterministic: noise always comes
from a random.Random the caller seeds.
"""
import math
import struct
import wave

TAU = 2.0 * math.pi


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def silence(n):
    return [0.0] * n


def peak(buf):
    return max((abs(x) for x in buf), default=0.0)


def rms(buf):
    if not buf:
        return 0.0
    return math.sqrt(sum(x * x for x in buf) / len(buf))


def normalize(buf, peak_db=-3.0):
    """Scales so the loudest sample sits at peak_db dBFS."""
    p = peak(buf)
    if p <= 0.0:
        return buf
    g = db_to_gain(peak_db) / p
    return [x * g for x in buf]


def scale(buf, gain):
    return [x * gain for x in buf]


def fade(buf, sr, in_ms=2.0, out_ms=8.0):
    """Short raised-cosine fades at both ends so a clip never starts or stops on a step."""
    n = len(buf)
    a = min(n // 2, int(sr * in_ms / 1000.0))
    b = min(n // 2, int(sr * out_ms / 1000.0))
    out = list(buf)
    for i in range(a):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return out


def mix_into(dst, src, offset, gain=1.0, wrap=False):
    """Adds src into dst at offset; with wrap the tail folds back to the start (seamless loops)."""
    n = len(dst)
    if wrap:
        for i, x in enumerate(src):
            dst[(offset + i) % n] += x * gain
        return
    end = min(n, offset + len(src))
    for i in range(max(0, offset), end):
        dst[i] += src[i - offset] * gain


def soft_clip(buf, drive=1.0):
    """tanh saturation; keeps a dense mix under full scale without hard edges."""
    if drive <= 0:
        return buf
    k = math.tanh(drive)
    return [math.tanh(x * drive) / k for x in buf]


# ---------------------------------------------------------------- envelopes

def exp_env(n, sr, tau_s, attack_s=0.002):
    a = max(1, int(attack_s * sr))
    k = 1.0 / max(1e-6, tau_s * sr)
    out = [0.0] * n
    for i in range(n):
        e = math.exp(-(i - a) * k) if i >= a else i / a
        out[i] = e
    return out


def adsr(n, sr, a, d, s, r):
    """Classic ADSR over n samples; release starts r seconds before the end."""
    na, nd, nr = int(a * sr), int(d * sr), int(r * sr)
    rel_start = max(0, n - nr)
    out = [0.0] * n
    for i in range(n):
        if i < na:
            e = i / max(1, na)
        elif i < na + nd:
            e = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        else:
            e = s
        if i >= rel_start:
            e *= max(0.0, (n - i) / max(1, nr))
        out[i] = e
    return out


def apply_env(buf, env):
    return [x * e for x, e in zip(buf, env)]


# ---------------------------------------------------------------- oscillators

def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def sine(freq, n, sr, phase=0.0):
    w = TAU * freq / sr
    return [math.sin(phase + w * i) for i in range(n)]


def sweep(f0, f1, n, sr, curve=1.0):
    """Sine whose frequency glides exponentially from f0 to f1; curve > 1 drops faster."""
    out = [0.0] * n
    ph = 0.0
    ratio = f1 / f0
    for i in range(n):
        t = (i / max(1, n - 1)) ** (1.0 / curve)
        f = f0 * ratio ** t
        ph += TAU * f / sr
        out[i] = math.sin(ph)
    return out


_tables = {}


def wavetable(shape, harmonics, size=2048):
    """One band-limited cycle of 'saw', 'square', 'pulse25', 'tri' or 'organ' with the given harmonic count."""
    key = (shape, harmonics, size)
    if key in _tables:
        return _tables[key]
    tab = [0.0] * size
    for k in range(1, max(1, harmonics) + 1):
        if shape == 'saw':
            amp = 1.0 / k
        elif shape == 'square':
            amp = 1.0 / k if k % 2 else 0.0
        elif shape == 'pulse25':
            amp = math.sin(math.pi * k * 0.25) / k
        elif shape == 'tri':
            amp = ((-1) ** ((k - 1) // 2)) / (k * k) if k % 2 else 0.0
        elif shape == 'organ':
            amp = {1: 1.0, 2: 0.5, 3: 0.3, 4: 0.25, 6: 0.12, 8: 0.1}.get(k, 0.0)
        else:
            raise ValueError(shape)
        if amp == 0.0:
            continue
        w = TAU * k / size
        for i in range(size):
            tab[i] += amp * math.sin(w * i)
    p = peak(tab) or 1.0
    tab = [x / p for x in tab]
    _tables[key] = tab
    return tab


def osc(shape, freq, n, sr, vib_hz=0.0, vib_cents=0.0, vib_delay_s=0.0, glide_to=None):
    """Band-limited oscillator with optional delayed vibrato and a linear pitch glide."""
    harmonics = max(1, int(sr * 0.45 / max(freq, glide_to or freq)))
    tab = wavetable(shape, min(harmonics, 64))
    size = len(tab)
    out = [0.0] * n
    ph = 0.0
    nd = int(vib_delay_s * sr)
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * i / max(1, n - 1)
        if vib_cents and i > nd:
            depth = min(1.0, (i - nd) / (0.15 * sr))
            f *= 2.0 ** (vib_cents * depth * math.sin(TAU * vib_hz * i / sr) / 1200.0)
        ph += f * size / sr
        if ph >= size:
            ph -= size * int(ph / size)
        j = int(ph)
        fr = ph - j
        out[i] = tab[j] + (tab[(j + 1) % size] - tab[j]) * fr
    return out


# ---------------------------------------------------------------- filters

def onepole_lp(buf, cutoff, sr):
    a = math.exp(-TAU * cutoff / sr)
    y = 0.0
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y = (1.0 - a) * x + a * y
        out[i] = y
    return out


def onepole_hp(buf, cutoff, sr):
    lp = onepole_lp(buf, cutoff, sr)
    return [x - l for x, l in zip(buf, lp)]


def biquad(buf, kind, freq, q, sr):
    """RBJ cookbook biquad: kind is 'lp', 'hp' or 'bp' (constant 0 dB peak)."""
    w0 = TAU * min(freq, sr * 0.49) / sr
    c, s = math.cos(w0), math.sin(w0)
    alpha = s / (2.0 * q)
    if kind == 'lp':
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == 'hp':
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    elif kind == 'bp':
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * c, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def sweep_bp(buf, f0, f1, q, sr):
    """Band-pass whose centre glides exponentially from f0 to f1 (whooshes); coefficients per 32 samples."""
    n = len(buf)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(buf):
        if i % 32 == 0:
            f = f0 * (f1 / f0) ** (i / max(1, n - 1))
            w0 = TAU * f / sr
            alpha = math.sin(w0) / (2.0 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w0) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def echo(buf, sr, delay_s, feedback, taps=4):
    d = int(delay_s * sr)
    out = list(buf) + [0.0] * (d * taps)
    g = 1.0
    for t in range(1, taps + 1):
        g *= feedback
        off = d * t
        for i, x in enumerate(buf):
            out[i + off] += x * g
    return out


# ---------------------------------------------------------------- resampling and files

def upsample2(buf, taps=16):
    """Doubles the rate with a Hann-windowed sinc interpolator (for 22.05 kHz speech)."""
    kern = []
    for k in range(-taps, taps):
        t = k + 0.5
        w = 0.5 + 0.5 * math.cos(math.pi * t / taps)
        kern.append(math.sin(math.pi * t) / (math.pi * t) * w)
    n = len(buf)
    out = [0.0] * (2 * n)
    for i in range(n):
        out[2 * i] = buf[i]
        acc = 0.0
        for k in range(-taps, taps):
            j = i + k + 1
            if 0 <= j < n:
                acc += buf[j] * kern[k + taps]
        out[2 * i + 1] = acc
    return out


def trim_silence(buf, threshold=0.01, pad=64):
    lo = next((i for i, x in enumerate(buf) if abs(x) > threshold), 0)
    hi = next((i for i in range(len(buf) - 1, -1, -1) if abs(buf[i]) > threshold), len(buf) - 1)
    return buf[max(0, lo - pad):min(len(buf), hi + pad)]


def read_wav(path):
    with wave.open(path, 'rb') as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(f'{path}: expected 16-bit mono')
        frames = w.readframes(w.getnframes())
        sr = w.getframerate()
    count = len(frames) // 2
    return [v / 32768.0 for v in struct.unpack(f'<{count}h', frames)], sr


def write_wav(path, buf, sr):
    """16-bit PCM mono; values are rounded, never dithered, so output is reproducible."""
    ints = [max(-32767, min(32767, int(round(x * 32767.0)))) for x in buf]
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(struct.pack(f'<{len(ints)}h', *ints))
    return len(ints)
