"""Synth voices for the music: each takes (Hz, held seconds, rate, rng) and returns a note buffer.

Percussive voices ring out past the held time; sustained voices release shortly after it.
"""
import math

from . import dsp


def _n(sr, s):
    return max(1, int(sr * s))


def _lp_env(buf, sr, c0, c1, tau):
    """One-pole low-pass whose cutoff decays from c0 to c1 Hz (a plucky filter sweep)."""
    out = [0.0] * len(buf)
    y = 0.0
    for i, x in enumerate(buf):
        c = c1 + (c0 - c1) * math.exp(-i / (tau * sr))
        a = math.exp(-dsp.TAU * c / sr)
        y = (1.0 - a) * x + a * y
        out[i] = y
    return out


def marimba(f, dur, sr, rng):
    n = _n(sr, 0.9)
    tau = 0.12 + 0.25 * min(1.0, 220.0 / f)
    out = [0.0] * n
    w1, w2, w3 = dsp.TAU * f / sr, dsp.TAU * f * 3.93 / sr, dsp.TAU * f * 9.2 / sr
    k1, k2, k3 = 1 / (tau * sr), 1 / (0.04 * sr), 1 / (0.012 * sr)
    att = _n(sr, 0.002)
    for i in range(n):
        a = min(1.0, i / att)
        out[i] = a * (math.sin(w1 * i) * math.exp(-i * k1)
                      + 0.28 * math.sin(w2 * i) * math.exp(-i * k2)
                      + 0.08 * math.sin(w3 * i) * math.exp(-i * k3))
    return out


def bell(f, dur, sr, rng):
    """Glassy FM bell: inharmonic modulator with a fading index."""
    n = _n(sr, 1.6)
    out = [0.0] * n
    wc, wm = dsp.TAU * f / sr, dsp.TAU * f * 3.5 / sr
    ka, ki = 1 / (0.55 * sr), 1 / (0.25 * sr)
    att = _n(sr, 0.003)
    for i in range(n):
        idx = 1.8 * math.exp(-i * ki)
        out[i] = min(1.0, i / att) * math.exp(-i * ka) * math.sin(wc * i + idx * math.sin(wm * i))
    return out


def musicbox(f, dur, sr, rng):
    n = _n(sr, 1.2)
    out = [0.0] * n
    w = dsp.TAU * f / sr
    k1, k2 = 1 / (0.45 * sr), 1 / (0.08 * sr)
    att = _n(sr, 0.0015)
    for i in range(n):
        out[i] = min(1.0, i / att) * (math.sin(w * i) * math.exp(-i * k1)
                                      + 0.3 * math.sin(w * 5.4 * i) * math.exp(-i * k2)
                                      + 0.12 * math.sin(w * 2 * i) * math.exp(-i * k1))
    return out


def pluck(f, dur, sr, rng):
    """Karplus-Strong string, bright and short like a pizzicato."""
    n = _n(sr, 0.7)
    period = max(2, int(round(sr / f)))
    ring = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    ring = dsp.onepole_lp(ring, 4000.0, sr)
    out = [0.0] * n
    decay = 0.994 if f < 300 else 0.990
    for i in range(n):
        j = i % period
        nxt = ring[(j + 1) % period]
        v = ring[j]
        out[i] = v
        ring[j] = decay * 0.5 * (v + nxt)
    return out


def chip(f, dur, sr, rng):
    n = _n(sr, dur)
    tone = dsp.osc('pulse25', f, n, sr, vib_hz=5.5, vib_cents=14.0, vib_delay_s=0.18)
    env = dsp.adsr(n, sr, 0.004, 0.08, 0.65, min(0.05, dur * 0.3))
    return [t * e for t, e in zip(tone, env)]


def square(f, dur, sr, rng):
    n = _n(sr, dur)
    tone = dsp.osc('square', f, n, sr, vib_hz=6.0, vib_cents=10.0, vib_delay_s=0.2)
    tone = dsp.onepole_lp(tone, 3500.0, sr)
    env = dsp.adsr(n, sr, 0.003, 0.05, 0.55, min(0.04, dur * 0.3))
    return [t * e for t, e in zip(tone, env)]


def pad(f, dur, sr, rng):
    n = _n(sr, dur + 0.5)
    a = dsp.osc('saw', f * 1.004, n, sr)
    b = dsp.osc('saw', f * 0.996, n, sr)
    mix = dsp.onepole_lp([x + y for x, y in zip(a, b)], 1100.0, sr)
    env = dsp.adsr(n, sr, 0.35, 0.3, 0.8, 0.5)
    return [0.5 * m * e for m, e in zip(mix, env)]


def brass(f, dur, sr, rng):
    n = _n(sr, dur + 0.06)
    tone = dsp.osc('saw', f, n, sr, vib_hz=5.0, vib_cents=8.0, vib_delay_s=0.25)
    tone = _lp_env(tone, sr, 3200.0, 900.0, 0.12)
    env = dsp.adsr(n, sr, 0.015, 0.1, 0.75, 0.06)
    return [t * e for t, e in zip(tone, env)]


def bass_tri(f, dur, sr, rng):
    n = _n(sr, dur)
    tone = dsp.osc('tri', f, n, sr)
    sub = dsp.sine(f, n, sr)
    env = dsp.adsr(n, sr, 0.004, 0.12, 0.7, min(0.04, dur * 0.3))
    return [(0.7 * t + 0.5 * s) * e for t, s, e in zip(tone, sub, env)]


def bass_pluck(f, dur, sr, rng):
    n = _n(sr, dur)
    tone = dsp.osc('saw', f, n, sr)
    tone = _lp_env(tone, sr, 2400.0, 350.0, 0.06)
    sub = dsp.sine(f, n, sr)
    env = dsp.adsr(n, sr, 0.003, 0.1, 0.6, min(0.03, dur * 0.3))
    return [(1.2 * t + 0.5 * s) * e for t, s, e in zip(tone, sub, env)]


def bass_sub(f, dur, sr, rng):
    n = _n(sr, dur + 0.2)
    tone = dsp.sine(f, n, sr)
    second = dsp.sine(2 * f, n, sr)
    env = dsp.adsr(n, sr, 0.08, 0.3, 0.7, 0.3)
    return [(t + 0.2 * s) * e for t, s, e in zip(tone, second, env)]


# ---------------------------------------------------------------- drums (f is ignored)

def kick(f, dur, sr, rng):
    n = _n(sr, 0.35)
    body = dsp.sweep(150.0, 45.0, n, sr, 2.5)
    env = dsp.exp_env(n, sr, 0.09, 0.001)
    click = dsp.exp_env(n, sr, 0.004, 0.0002)
    return [b * (e + 0.25 * c) for b, e, c in zip(body, env, click)]


def heart(f, dur, sr, rng):
    n = _n(sr, 0.3)
    body = dsp.sweep(70.0, 40.0, n, sr)
    env = dsp.exp_env(n, sr, 0.07, 0.01)
    return [b * e for b, e in zip(body, env)]


def snare(f, dur, sr, rng):
    n = _n(sr, 0.22)
    tone = dsp.sweep(240.0, 170.0, n, sr)
    et = dsp.exp_env(n, sr, 0.04, 0.0008)
    nz = dsp.biquad(dsp.noise(n, rng), 'hp', 1200.0, 0.7, sr)
    en = dsp.exp_env(n, sr, 0.06, 0.0008)
    return [0.6 * t * a + 0.7 * z * b for t, a, z, b in zip(tone, et, nz, en)]


def clap(f, dur, sr, rng):
    n = _n(sr, 0.25)
    nz = dsp.biquad(dsp.noise(n, rng), 'bp', 1500.0, 1.0, sr)
    out = [0.0] * n
    for k, off in enumerate((0.0, 0.011, 0.022)):
        e = dsp.exp_env(n, sr, 0.008 if k < 2 else 0.07, 0.0005)
        o = _n(sr, off)
        for i in range(o, n):
            out[i] += nz[i] * e[i - o]
    return out


def _noise_hit(sr, rng, seconds, freq, tau, attack):
    """High-passed noise with an exponential tail: hats and cymbals."""
    n = _n(sr, seconds)
    nz = dsp.biquad(dsp.noise(n, rng), 'hp', freq, 0.7 if freq > 5000 else 0.6, sr)
    return [z * e for z, e in zip(nz, dsp.exp_env(n, sr, tau, attack))]


def hat(f, dur, sr, rng):
    return _noise_hit(sr, rng, 0.05, 7000.0, 0.012, 0.0005)


def openhat(f, dur, sr, rng):
    return _noise_hit(sr, rng, 0.25, 6500.0, 0.08, 0.001)


def shaker(f, dur, sr, rng):
    n = _n(sr, 0.07)
    nz = dsp.biquad(dsp.noise(n, rng), 'bp', 6000.0, 1.2, sr)
    env = dsp.adsr(n, sr, 0.012, 0.01, 0.6, 0.04)
    return [z * e for z, e in zip(nz, env)]


def block(f, dur, sr, rng):
    n = _n(sr, 0.07)
    a = dsp.sine(1800.0, n, sr)
    env = dsp.exp_env(n, sr, 0.015, 0.0003)
    return [x * e for x, e in zip(a, env)]


def tom(f, dur, sr, rng):
    n = _n(sr, 0.3)
    body = dsp.sweep(f or 160.0, (f or 160.0) * 0.6, n, sr)
    env = dsp.exp_env(n, sr, 0.1, 0.001)
    return [b * e for b, e in zip(body, env)]


def crash(f, dur, sr, rng):
    return _noise_hit(sr, rng, 1.4, 4000.0, 0.4, 0.002)


VOICES = {
    'marimba': marimba, 'bell': bell, 'musicbox': musicbox, 'pluck': pluck, 'chip': chip,
    'square': square, 'pad': pad, 'brass': brass, 'bass_tri': bass_tri, 'bass_pluck': bass_pluck,
    'bass_sub': bass_sub, 'kick': kick, 'heart': heart, 'snare': snare, 'clap': clap, 'hat': hat,
    'openhat': openhat, 'shaker': shaker, 'block': block, 'tom': tom, 'crash': crash,
}
