"""Voice-like tones by additive formant synthesis: a harmonic source shaped by vowel formants.

Used for the doll's sung phrase, hit cries and falling screams. A segment is described by
breakpoint curves for pitch, vowel and loudness, so a cry can glide and change vowel.
"""
import math

from . import dsp

# Adult-male formant frequencies (Hz) for the few vowels we need; speakers scale them.
VOWELS = {
    'a': (730.0, 1090.0, 2440.0),
    'o': (570.0, 840.0, 2410.0),
    'u': (300.0, 870.0, 2240.0),
    'i': (270.0, 2290.0, 3010.0),
    'e': (530.0, 1840.0, 2480.0),
    'uh': (640.0, 1190.0, 2390.0),
    'l': (360.0, 1100.0, 2500.0),
    'm': (250.0, 1000.0, 2300.0),
}
FORMANT_GAIN = (1.0, 0.55, 0.25)
SPEAKER_SCALE = {'man': 1.0, 'woman': 1.17, 'child': 1.3}


def _interp(curve, t):
    """Piecewise-linear breakpoint curve [(t, value), ...]; values may be tuples."""
    if t <= curve[0][0]:
        return curve[0][1]
    for (t0, v0), (t1, v1) in zip(curve, curve[1:]):
        if t <= t1:
            u = (t - t0) / max(1e-9, t1 - t0)
            if isinstance(v0, tuple):
                return tuple(a + (b - a) * u for a, b in zip(v0, v1))
            return v0 + (v1 - v0) * u
    return curve[-1][1]


def formants(vowel, speaker):
    s = SPEAKER_SCALE[speaker]
    return tuple(f * s for f in VOWELS[vowel])


def render(duration, sr, pitch, vowel, amp, speaker='woman', vib_hz=5.5, vib_cents=0.0,
           breath=0.04, rng=None, tilt=0.9):
    """Sings one continuous phrase.

    pitch: [(t, Hz)], vowel: [(t, (F1, F2, F3))], amp: [(t, 0..1)], times in seconds.
    """
    n = int(duration * sr)
    out = [0.0] * n
    phase = 0.0
    block = 64
    amps = []
    nyq = min(sr * 0.45, 6000.0)
    for start in range(0, n, block):
        t = start / sr
        f0 = _interp(pitch, t)
        if vib_cents:
            f0 *= 2.0 ** (vib_cents * math.sin(dsp.TAU * vib_hz * t) / 1200.0)
        fm = _interp(vowel, t)
        count = max(1, min(48, int(nyq / f0)))
        bw = [max(90.0, f0 * 0.6), max(110.0, f0 * 0.7), max(160.0, f0 * 0.8)]
        amps = []
        for k in range(1, count + 1):
            fk = k * f0
            g = 0.0
            for j in range(3):
                d = (fk - fm[j]) / (bw[j] * 0.5)
                g += FORMANT_GAIN[j] / math.sqrt(1.0 + d * d)
            # Harmonics fade in and out near the top so none pops in as the pitch moves.
            edge = min(1.0, (nyq - fk) / 600.0)
            amps.append(edge * (g + 0.02) / k ** tilt)
        w = dsp.TAU * f0 / sr
        a0 = _interp(amp, t)
        a1 = _interp(amp, (start + block) / sr)
        for i in range(start, min(n, start + block)):
            phase += w
            s = 0.0
            for k, ak in enumerate(amps, 1):
                s += ak * math.sin(k * phase)
            out[i] = s * (a0 + (a1 - a0) * (i - start) / block)
    if breath and rng is not None:
        air = dsp.biquad(dsp.noise(n, rng), 'bp', 2500.0, 0.8, sr)
        for i in range(n):
            out[i] += air[i] * breath * _interp(amp, i / sr)
    return out


def sung_phrase(notes, tempo_s, sr, speaker='child', transpose=0):
    """notes: [(midi, eighths, consonant, vowel)] sung legato with short consonant dips."""
    pitch, vowel, amp = [], [], [(0.0, 0.0)]
    t = 0.0
    for midi, length, cons, vow in notes:
        d = length * tempo_s
        f = dsp.midi_hz(midi + transpose)
        target = formants(vow, speaker)
        onset = formants(cons, speaker) if cons else target
        glide = min(0.035, d * 0.2)
        pitch += [(t, pitch[-1][1] if pitch else f), (t + glide, f), (t + d - 0.001, f)]
        vowel += [(t, onset), (t + 0.05, target), (t + d - 0.001, target)]
        dip = 0.25 if cons else 0.7
        amp += [(t + 0.012, dip), (t + 0.05, 1.0), (t + d * 0.75, 0.85), (t + d - 0.02, 0.8)]
        t += d
    amp[-1] = (t, 0.0)
    amp[-2] = (amp[-2][0], 0.8)
    return render(t + 0.05, sr, pitch, vowel, amp, speaker, vib_hz=5.8, vib_cents=22.0,
                  breath=0.0)


def cry(sr, rng, speaker, f_start, f_end, duration, vowels=('a', 'uh'), breath=0.06, vib_cents=0.0):
    """A short exclamation that glides down in pitch and closes its vowel."""
    v0, v1 = formants(vowels[0], speaker), formants(vowels[1], speaker)
    pitch = [(0.0, f_start * 0.92), (0.03, f_start), (duration, f_end)]
    vowel = [(0.0, v0), (duration * 0.45, v0), (duration, v1)]
    amp = [(0.0, 0.0), (0.012, 1.0), (duration * 0.35, 0.8), (duration, 0.0)]
    return render(duration, sr, pitch, vowel, amp, speaker, vib_hz=7.0, vib_cents=vib_cents,
                  breath=breath, rng=rng)
