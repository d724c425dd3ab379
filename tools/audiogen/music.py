"""A tiny step sequencer and phrase composer for looping background tracks.

A track is an exact number of 4/4 bars of sixteen steps; note tails that run past the end are
folded back to the start, so the file loops without a seam.
"""
import random

from . import dsp
from .instruments import VOICES

MAJOR = (0, 2, 4, 5, 7, 9, 11)
MINOR = (0, 2, 3, 5, 7, 8, 10)
HARMONIC = (0, 2, 3, 5, 7, 8, 11)
DORIAN = (0, 2, 3, 5, 7, 9, 10)
MIXOLYDIAN = (0, 2, 4, 5, 7, 9, 10)

RHYTHMS = {
    'bouncy': ['x-x-x-x-x---x-x-', 'x---x-x-x-x-x---', 'x-x-x---x-x-x---', 'x---x---x-x-x-x-'],
    'staccato': ['x.x.x.x.x...x.x.', 'x.x...x.x.x.x...', 'x...x.x.x...x.x.', 'x.x.x.x.x.x.x...'],
    'busy': ['x-xxx-x-x-xxx-x-', 'xxx-x-x-xxx-x-x-', 'x-x-xxx-x-x-x-xx', 'x-xxx-xxx-x-x---'],
    'sparse': ['x-------x-------', 'x-----x-x-------', 'x---------x-----', 'x-------x---x---'],
    'lyrical': ['x-----x-x---x---', 'x---x---x-----x-', 'x-x-x-------x---', 'x---x-x-x-------'],
}
CADENCE = {
    'bouncy': 'x-x-x-------....', 'staccato': 'x.x.x...x.......', 'busy': 'x-x-x-x-x-------',
    'sparse': 'x---------------', 'lyrical': 'x---x-----------',
}


def parse_rhythm(pattern):
    """'x' starts a note, '-' holds it, '.' rests; returns [(step, length)]."""
    notes = []
    for i, ch in enumerate(pattern):
        if ch == 'x':
            notes.append([i, 1])
        elif ch == '-' and notes:
            notes[-1][1] += 1
    return [tuple(n) for n in notes]


class Track:
    def __init__(self, plan, sr):
        self.plan = plan
        self.sr = sr
        self.rng = random.Random('chalkline-music-' + plan['name'])
        self.step = int(round(60.0 / plan['bpm'] / 4.0 * sr))
        self.scale = plan['scale']
        self.root = plan['root']
        self.events = []
        self.cache = {}

    # -- harmony helpers
    def degree_midi(self, idx, base):
        octave, d = divmod(idx, 7)
        return base + 12 * octave + self.scale[d]

    def chord_indices(self, deg):
        return [deg, deg + 2, deg + 4]

    def nearest_chord_tone(self, idx, deg):
        tones = [t + 7 * o for t in self.chord_indices(deg) for o in range(-2, 3)]
        return min(tones, key=lambda t: (abs(t - idx), t))

    # -- composition
    def compose_bar(self, rhythm, deg, idx, lo, hi):
        notes = []
        for step, length in parse_rhythm(rhythm):
            if step in (0, 8):
                idx = self.nearest_chord_tone(idx + self.rng.choice((-2, -1, 0, 1, 2)), deg)
            else:
                idx += self.rng.choice((-2, -1, -1, 1, 1, 2, 0))
            while idx < lo:
                idx += 2
            while idx > hi:
                idx -= 2
            notes.append((step, length, idx))
        return notes, idx

    def compose_phrase(self, prog, style, lo, hi, end_on_root):
        pool = RHYTHMS[style]
        r0, r1 = self.rng.choice(pool), self.rng.choice(pool)
        idx = self.nearest_chord_tone(self.rng.randint(lo + 2, hi - 2), prog[0])
        bar0, idx = self.compose_bar(r0, prog[0], idx, lo, hi)
        bar1, idx = self.compose_bar(r1, prog[1], idx, lo, hi)
        # Bar three repeats bar one's motif moved onto its chord, an octave away if that fits better.
        base = prog[2] - prog[0]

        def overshoot(shift):
            return sum(max(0, lo - (i + shift)) + max(0, i + shift - hi) for _, _, i in bar0)
        shift = min((base, base - 7, base + 7), key=lambda s: (overshoot(s), abs(s)))
        bar2 = [(s, ln, min(hi, max(lo, i + shift))) for s, ln, i in bar0]
        bar3, _ = self.compose_bar(CADENCE[style], prog[3], bar2[-1][2], lo, hi)
        if end_on_root:
            last = bar3[-1]
            target = min((prog[3] + 7 * o for o in range(-2, 3)), key=lambda t: abs(t - last[2]))
            bar3[-1] = (last[0], last[1], target)
        return [bar0, bar1, bar2, bar3]

    # -- event helpers
    def add(self, bar, step, voice, midi, steps, gain):
        swing = self.plan.get('swing', 0.0)
        t = (bar * 16 + step) * self.step
        if step % 4 == 2:
            t += int(swing * self.step)
        dur = steps * self.step / self.sr
        f = dsp.midi_hz(midi) if midi is not None else 0.0
        self.events.append((t, voice, f, dur, gain))

    def comp_bar(self, bar, deg, voice, style, gain):
        base = self.root - 12
        chord = [self.degree_midi(i, base) for i in self.chord_indices(deg)]
        up = chord + [chord[0] + 12]
        if style == 'arp8':
            order = [0, 1, 2, 3, 2, 1, 0, 1]
            for k in range(8):
                self.add(bar, 2 * k, voice, up[order[k]], 2, gain * (1.0 if k % 2 == 0 else 0.75))
        elif style == 'arp16':
            order = [0, 1, 2, 3]
            for k in range(16):
                self.add(bar, k, voice, up[order[k % 4]], 1, gain * (1.0 if k % 4 == 0 else 0.6))
        elif style == 'offbeat':
            for s in (2, 6, 10, 14):
                for m in chord:
                    self.add(bar, s, voice, m + 12, 1, gain * 0.5)
        elif style == 'block2':
            for s in (0, 8):
                for m in chord:
                    self.add(bar, s, voice, m, 7, gain * 0.45)
        elif style == 'whole':
            for m in chord:
                self.add(bar, 0, voice, m, 16, gain * 0.45)
        elif style == 'tremolo':
            for k in range(16):
                self.add(bar, k, voice, up[(k * 2) % 4] + 12, 1, gain * (0.7 if k % 2 else 0.5))
        else:
            raise ValueError(style)

    def bass_bar(self, bar, deg, next_deg, voice, style, gain):
        base = self.root - 24
        r = self.degree_midi(deg, base)
        fifth = self.degree_midi(deg + 4, base)
        third = self.degree_midi(deg + 2, base)
        if style == 'root8':
            for k in range(8):
                self.add(bar, 2 * k, voice, r + (12 if k in (3, 7) else 0), 2, gain)
        elif style == 'rootfifth':
            for k, m in enumerate((r, fifth - 12, r, fifth - 12)):
                self.add(bar, 4 * k, voice, m, 3, gain)
        elif style == 'walk':
            approach = self.degree_midi(next_deg, base) - 1
            for k, m in enumerate((r, third, fifth, approach)):
                self.add(bar, 4 * k, voice, m, 4, gain)
        elif style == 'pulse':
            for s, m in zip((0, 3, 6, 8, 11, 14), (r, r, r + 12, r, r, fifth)):
                self.add(bar, s, voice, m, 2, gain)
        elif style == 'half':
            self.add(bar, 0, voice, r, 7, gain)
            self.add(bar, 8, voice, fifth - 12, 7, gain)
        elif style == 'whole':
            self.add(bar, 0, voice, r, 16, gain)
        else:
            raise ValueError(style)

    def drum_bar(self, bar, patterns, gain):
        for voice, pattern in patterns.items():
            for s, ch in enumerate(pattern):
                if ch in 'xo':
                    midi = None
                    self.add(bar, s, voice, midi, 1, gain * (1.0 if ch == 'x' else 0.45))

    # -- arrangement
    def arrange(self):
        sp = self.plan
        lo, hi = sp.get('range', (0, 9))
        phrases = {}
        for sec in sorted(set(sp['form'])):
            style = sp['lead_style'][sec] if isinstance(sp['lead_style'], dict) else sp['lead_style']
            shift = 2 if sec == 'B' else 0
            phrases[sec] = self.compose_phrase(sp['prog'][sec], style, lo + shift, hi + shift, sec != 'B')
        bar = 0
        lead_base = self.root + 12 * sp.get('lead_oct', 0)
        for n_sec, sec in enumerate(sp['form']):
            prog = sp['prog'][sec]
            for b in range(4):
                deg = prog[b]
                nxt = prog[(b + 1) % 4]
                for step, length, idx in phrases[sec][b]:
                    strong = 1.0 if step in (0, 8) else 0.82
                    self.add(bar, step, sp['lead'], self.degree_midi(idx, lead_base), length,
                             sp['gains']['lead'] * strong)
                    if sp.get('double'):
                        self.add(bar, step, sp['double'], self.degree_midi(idx, lead_base) + 12,
                                 length, sp['gains']['double'] * strong)
                comp_voice, comp_style = sp['comp']
                self.comp_bar(bar, deg, comp_voice, comp_style, sp['gains']['comp'])
                bass_voice, bass_style = sp['bass']
                self.bass_bar(bar, deg, nxt, bass_voice, bass_style, sp['gains']['bass'])
                drums = sp['drums'].get(sec, sp['drums']['A'])
                if b == 3 and 'fill' in sp['drums'] and n_sec % 2 == 1:
                    drums = sp['drums']['fill']
                self.drum_bar(bar, drums, sp['gains']['drums'])
                bar += 1
        return bar

    def render_note(self, voice, f, dur):
        key = (voice, round(f, 4), round(dur, 5))
        if key not in self.cache:
            rng = random.Random(f'{self.plan["name"]}-{voice}-{key[1]}-{key[2]}')
            self.cache[key] = dsp.fade(VOICES[voice](f, dur, self.sr, rng), self.sr, 0.0, 8.0)
        return self.cache[key]

    def render(self):
        bars = self.arrange()
        length = bars * 16 * self.step
        out = [0.0] * length
        for t, voice, f, dur, gain in self.events:
            dsp.mix_into(out, self.render_note(voice, f, dur), t, gain, wrap=True)
        return out


def render_track(plan, sr):
    """Composes and mixes one looping track, soft-limited and peak-normalised."""
    mix = Track(plan, sr).render()
    mix = dsp.normalize(mix, 0.0)
    mix = dsp.soft_clip(mix, 1.3)
    return dsp.normalize(mix, -3.0)


def render_sting(events, seconds, sr, seed):
    """events: [(time_s, voice, midi or None, held_s, gain)], mixed once and faded out."""
    out = [0.0] * int(seconds * sr)
    for t, voice, midi, held, gain in events:
        f = dsp.midi_hz(midi) if midi is not None else 0.0
        rng = random.Random(f'{seed}-{t}-{voice}-{midi}')
        note = dsp.fade(VOICES[voice](f, held, sr, rng), sr, 0.0, 8.0)
        dsp.mix_into(out, note, int(t * sr), gain)
    out = dsp.normalize(out, 0.0)
    out = dsp.soft_clip(out, 1.2)
    return dsp.fade(dsp.normalize(out, -3.0), sr, 2.0, 250.0)
