"""The game's short sound effects. Each builder returns an un-normalised float buffer."""
import math
import random

from . import dsp, voice


def _n(sr, seconds):
    return int(sr * seconds)


def thud(sr, rng, dur=0.35, f0=140.0, f1=45.0, body=0.6):
    """A soft body hitting the ground: falling sine plus low, dull noise."""
    n = _n(sr, dur)
    tone = dsp.sweep(f0, f1, n, sr, curve=2.0)
    dirt = dsp.biquad(dsp.noise(n, rng), 'lp', 600.0, 0.7, sr)
    env_t = dsp.exp_env(n, sr, dur * 0.25, 0.001)
    env_d = dsp.exp_env(n, sr, 0.04, 0.0005)
    return [tone[i] * env_t[i] + body * 1.5 * dirt[i] * env_d[i] for i in range(n)]


def click(sr, rng):
    n = _n(sr, 0.045)
    tone = dsp.sweep(1900.0, 1200.0, n, sr)
    env = dsp.exp_env(n, sr, 0.008, 0.0005)
    tick = dsp.biquad(dsp.noise(n, rng), 'bp', 4000.0, 2.0, sr)
    tenv = dsp.exp_env(n, sr, 0.002, 0.0002)
    return [0.8 * tone[i] * env[i] + 0.6 * tick[i] * tenv[i] for i in range(n)]


def clock(sr, rng):
    """Wood-block tick: two damped modes and a tiny noise transient."""
    n = _n(sr, 0.08)
    a = dsp.sine(2350.0, n, sr)
    b = dsp.sine(3900.0, n, sr)
    ea = dsp.exp_env(n, sr, 0.012, 0.0003)
    eb = dsp.exp_env(n, sr, 0.006, 0.0003)
    hit = dsp.biquad(dsp.noise(n, rng), 'hp', 3000.0, 0.7, sr)
    eh = dsp.exp_env(n, sr, 0.0015, 0.0001)
    return [a[i] * ea[i] + 0.5 * b[i] * eb[i] + 0.4 * hit[i] * eh[i] for i in range(n)]


def doll_song(sr):
    """A short playground chant in a high child-like voice; the game raises its pitch each verse."""
    notes = [
        (74, 1, 'l', 'a'), (74, 1, 'l', 'i'), (71, 1, 'l', 'a'), (76, 1, 'l', 'o'),
        (74, 1, 'l', 'a'), (74, 1, 'l', 'i'), (71, 2, 'l', 'a'),
        (69, 1, 'm', 'i'), (71, 1, 'l', 'o'), (74, 1, 'l', 'a'), (71, 1, 'l', 'i'),
        (67, 3, 'l', 'a'),
    ]
    out = voice.sung_phrase(notes, 0.168, sr, speaker='child')
    # A soft music-box double an octave up makes it sound like a toy.
    bell = [0.0] * len(out)
    t = 0.0
    for midi, length, _, _ in notes:
        n = _n(sr, 0.9)
        f = dsp.midi_hz(midi + 12)
        tone = dsp.sine(f, n, sr)
        over = dsp.sine(f * 3.0, n, sr)
        env = dsp.exp_env(n, sr, 0.18, 0.002)
        note = [(tone[i] + 0.15 * over[i]) * env[i] for i in range(n)]
        dsp.mix_into(bell, dsp.fade(note, sr, 0.0, 20.0), _n(sr, t), 0.12)
        t += length * 0.168
    return [a + b for a, b in zip(out, bell)]


# crack cutoff/tail, boom sweep/tail, body cutoff/tail and mix weights for the two shots
_SHOTS = {
    1: dict(dur=0.6, crack=(5200.0, 0.035, 0.0004), boom=(190.0, 55.0, 2.5, 0.07, 0.0008),
            body=(900.0, 0.12, 0.001), mix=(0.8, 0.9, 0.5)),
    2: dict(dur=0.9, crack=(3200.0, 0.05, 0.0006), boom=(120.0, 38.0, 2.0, 0.12, 0.001),
            body=(500.0, 0.2, 0.001), mix=(0.7, 1.0, 0.6)),
}


def gunshot(sr, rng, variant):
    """Two distinct shots: a tight crack (1) and a rounder boom with a short slap-back (2)."""
    p = _SHOTS[variant]
    n = _n(sr, p['dur'])
    crack = dsp.biquad(dsp.noise(n, rng), 'lp', p['crack'][0], 0.7, sr)
    ec = dsp.exp_env(n, sr, *p['crack'][1:])
    f0, f1, curve, tau, att = p['boom']
    boom = dsp.sweep(f0, f1, n, sr, curve)
    eb = dsp.exp_env(n, sr, tau, att)
    body = dsp.biquad(dsp.noise(n, rng), 'lp', p['body'][0], 0.7, sr)
    ebody = dsp.exp_env(n, sr, *p['body'][1:])
    wc, wb, wd = p['mix']
    dry = [wc * crack[i] * ec[i] + wb * boom[i] * eb[i] + wd * body[i] * ebody[i] for i in range(n)]
    if variant == 1:
        return dry
    wet = dsp.echo(dsp.onepole_lp(dry, 1500.0, sr), sr, 0.11, 0.35, taps=3)
    return [(dry[i] if i < n else 0.0) + 0.6 * wet[i] for i in range(len(wet))][:n + _n(sr, 0.15)]


def _hit(sr, rng, cry, thud_args, thud_gain, delay):
    """An impact followed a moment later by the voice reacting to it."""
    imp = thud(sr, rng, *thud_args)
    out = [0.0] * (len(cry) + _n(sr, delay))
    dsp.mix_into(out, imp, 0, thud_gain)
    dsp.mix_into(out, cry, _n(sr, delay), 1.0)
    return out


def hit_female(sr, rng):
    cry = voice.cry(sr, rng, 'woman', 560.0, 360.0, 0.42, ('a', 'uh'), breath=0.08, vib_cents=15.0)
    return _hit(sr, rng, cry, (0.15, 220.0, 90.0, 0.4), 0.35, 0.02)


def hit_male(sr, rng):
    cry = voice.cry(sr, rng, 'man', 175.0, 100.0, 0.34, ('uh', 'u'), breath=0.12, vib_cents=0.0)
    return _hit(sr, rng, cry, (0.18, 180.0, 60.0, 0.5), 0.45, 0.015)


def punch(sr, rng):
    n = _n(sr, 0.28)
    low = dsp.sweep(160.0, 55.0, n, sr, 2.0)
    el = dsp.exp_env(n, sr, 0.06, 0.0005)
    smack = dsp.biquad(dsp.noise(n, rng), 'bp', 1800.0, 0.9, sr)
    es = dsp.exp_env(n, sr, 0.018, 0.0003)
    whoosh = dsp.sweep_bp(dsp.noise(n, rng), 900.0, 2400.0, 1.2, sr)
    ew = dsp.exp_env(n, sr, 0.03, 0.0005)
    return [low[i] * el[i] + 0.9 * smack[i] * es[i] + 0.25 * whoosh[i] * ew[i] for i in range(n)]


def eating(sr, rng):
    """Three crunchy chomps and a happy little swallow blip."""
    total = _n(sr, 0.95)
    out = [0.0] * total
    for k, t in enumerate((0.0, 0.24, 0.48)):
        n = _n(sr, 0.16)
        crunch = dsp.noise(n, rng)
        crunch = dsp.biquad(crunch, 'bp', 1400.0 + 250.0 * k, 1.4, sr)
        grain = [c * (1.0 if rng.random() < 0.35 else 0.3) for c in crunch]
        env = dsp.adsr(n, sr, 0.004, 0.03, 0.5, 0.09)
        jaw = dsp.sweep(210.0, 120.0, n, sr)
        ej = dsp.exp_env(n, sr, 0.03, 0.001)
        chomp = [grain[i] * env[i] + 0.5 * jaw[i] * ej[i] for i in range(n)]
        dsp.mix_into(out, chomp, _n(sr, t), 1.0)
    n = _n(sr, 0.2)
    gulp = dsp.sweep(330.0, 620.0, n, sr)
    eg = dsp.adsr(n, sr, 0.01, 0.05, 0.6, 0.1)
    dsp.mix_into(out, [g * e for g, e in zip(gulp, eg)], _n(sr, 0.72), 0.5)
    return out


def _falling_scream(sr, rng, speaker, f_start, dur):
    pitch = [(0.0, f_start * 0.9), (0.06, f_start), (dur, f_start * 0.55)]
    v = voice.formants('a', speaker)
    vowel = [(0.0, v), (dur, voice.formants('o', speaker))]
    amp = [(0.0, 0.0), (0.04, 1.0), (dur * 0.6, 0.7), (dur, 0.0)]
    return voice.render(dur, sr, pitch, vowel, amp, speaker, vib_hz=6.0, vib_cents=30.0,
                        breath=0.05, rng=rng)


def fall(sr, rng):
    out = [0.0] * _n(sr, 1.45)
    scream = _falling_scream(sr, rng, 'man', 330.0, 0.95)
    dsp.mix_into(out, scream, 0, 0.7)
    n = _n(sr, 1.0)
    wind = dsp.sweep_bp(dsp.noise(n, rng), 1800.0, 400.0, 1.5, sr)
    ew = dsp.adsr(n, sr, 0.3, 0.2, 0.8, 0.3)
    dsp.mix_into(out, [w * e for w, e in zip(wind, ew)], 0, 0.25)
    dsp.mix_into(out, thud(sr, rng, 0.42, 120.0, 40.0), _n(sr, 1.0), 1.0)
    return out


def group_fall(sr, rng):
    out = [0.0] * _n(sr, 2.5)
    voices = [('woman', 520.0, 0.00, 1.2), ('man', 290.0, 0.08, 1.25), ('woman', 610.0, 0.2, 1.1),
              ('man', 240.0, 0.3, 1.2), ('child', 700.0, 0.12, 1.0)]
    for speaker, f, start, dur in voices:
        dsp.mix_into(out, _falling_scream(sr, rng, speaker, f, dur), _n(sr, start), 0.35)
    n = _n(sr, 1.3)
    wind = dsp.sweep_bp(dsp.noise(n, rng), 2000.0, 350.0, 1.2, sr)
    ew = dsp.adsr(n, sr, 0.3, 0.2, 0.8, 0.4)
    dsp.mix_into(out, [w * e for w, e in zip(wind, ew)], 0, 0.25)
    for t, f0 in ((1.3, 130.0), (1.42, 110.0), (1.5, 140.0), (1.63, 100.0), (1.75, 125.0)):
        dsp.mix_into(out, thud(sr, rng, 0.45, f0, 40.0), _n(sr, t), 0.6)
    return out


def collect(sr, rng):
    out = [0.0] * _n(sr, 0.22)
    for t, midi in ((0.0, 83), (0.06, 88)):
        n = _n(sr, 0.16)
        tone = dsp.osc('square', dsp.midi_hz(midi), n, sr)
        tone = dsp.onepole_lp(tone, 5000.0, sr)
        env = dsp.exp_env(n, sr, 0.06, 0.002)
        dsp.mix_into(out, [a * e for a, e in zip(tone, env)], _n(sr, t), 0.6)
    return out


def whistle(sr, rng):
    """Pea whistle: a bright tone warbled by the rattling pea, plus breath."""
    dur = 0.85
    n = _n(sr, dur)
    out = [0.0] * n
    ph = 0.0
    env = dsp.adsr(n, sr, 0.02, 0.05, 0.85, 0.12)
    air = dsp.biquad(dsp.noise(n, rng), 'bp', 3000.0, 2.0, sr)
    for i in range(n):
        t = i / sr
        rattle = math.sin(dsp.TAU * 34.0 * t)
        f = 2950.0 * (1.0 + 0.025 * rattle) * (1.0 + 0.02 * min(1.0, t * 8))
        ph += dsp.TAU * f / sr
        am = 0.75 + 0.25 * rattle
        out[i] = env[i] * (am * (math.sin(ph) + 0.08 * math.sin(2 * ph)) + 0.18 * air[i])
    return out


def _notes(sr, seconds, notes, shape, note_s, tau_s, cutoff):
    out = [0.0] * _n(sr, seconds)
    for t, midi in notes:
        n = _n(sr, note_s)
        tone = dsp.onepole_lp(dsp.osc(shape, dsp.midi_hz(midi), n, sr), cutoff, sr)
        env = dsp.exp_env(n, sr, tau_s, 0.003)
        dsp.mix_into(out, [a * e for a, e in zip(tone, env)], _n(sr, t), 0.7)
    return out


def cue_go(sr, rng):
    """The light turns to go: two bright notes rising a fifth."""
    return _notes(sr, 0.34, ((0.0, 76), (0.11, 83)), 'tri', 0.22, 0.07, 8000.0)


def cue_stop(sr, rng):
    """The light turns to stop: two low, buzzing notes falling a fourth; unlike go in pitch, sense and timbre."""
    return _notes(sr, 0.42, ((0.0, 55), (0.16, 50)), 'square', 0.26, 0.09, 1800.0)


def glass_hint(sr, rng):
    """A safe glass panel lights: a short glassy ping (the game plays it lower for left, higher for right)."""
    n = _n(sr, 0.3)
    a, b = dsp.sine(1568.0, n, sr), dsp.sine(3136.0 * 1.01, n, sr)
    ea, eb = dsp.exp_env(n, sr, 0.09, 0.002), dsp.exp_env(n, sr, 0.04, 0.002)
    return [a[i] * ea[i] + 0.35 * b[i] * eb[i] for i in range(n)]


EFFECTS = {
    'click': click,
    'Clock': clock,
    'enem': lambda sr, rng: doll_song(sr),
    'fire1': lambda sr, rng: gunshot(sr, rng, 1),
    'fire2': lambda sr, rng: gunshot(sr, rng, 2),
    'hit1': hit_female,
    'hit2': hit_male,
    'punch': punch,
    'eating': eating,
    'fall1': fall,
    'groupfall': group_fall,
    'collect_cube': collect,
    'whistle': whistle,
    'cue_go': cue_go,
    'cue_stop': cue_stop,
    'glass_hint': glass_hint,
}


def build(name, sr):
    rng = random.Random('chalkline-' + name)
    return EFFECTS[name](sr, rng)
