#!/usr/bin/env python3
"""Generates every sound of the game into assets/audio/ plus the clips.json index.

Standard library only; the countdown voice comes from espeak-ng and the Ogg Vorbis encoding from sox
(Debian: sox, libsox-fmt-base). The output is deterministic: running this twice gives byte-identical files.

    python3 tools/gen_audio.py [--out assets/audio] [--format ogg|wav] [--only NAME ...]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from audiogen import dsp, effects, music, tracks  # noqa: E402

EFFECT_RATE = 44100
MUSIC_RATE = 22050
VOICE_RATE = 44100

# espeak-ng text for each countdown clip; a fast, high, loud delivery sounds keen.
COUNTDOWN = {'count_3': 'three!', 'count_2': 'two!', 'count_1': 'one!', 'count_go': 'go!'}
ESPEAK_VOICE = 'en-us+f3'
# Vorbis quality (0..10); 4 keeps the music and the transients of the effects clean at a seventh of the size
OGG_QUALITY = 4


def speak(text, workdir):
    """Runs espeak-ng (argument list, no shell) and returns its 22.05 kHz samples."""
    path = os.path.join(workdir, 'speech.wav')
    subprocess.run(['espeak-ng', '-v', ESPEAK_VOICE, '-s', '165', '-p', '72', '-a', '180',
                    '-w', path, text], check=True)
    samples, sr = dsp.read_wav(path)
    if sr != 22050:
        raise RuntimeError(f'espeak-ng wrote {sr} Hz, expected 22050')
    return samples


def countdown_clip(text, workdir):
    raw = dsp.trim_silence(speak(text, workdir), threshold=0.02, pad=40)
    up = dsp.upsample2(raw)
    # A gentle high-pass removes rumble and a little saturation adds punch.
    up = dsp.onepole_hp(up, 90.0, VOICE_RATE)
    up = dsp.soft_clip(dsp.normalize(up, 0.0), 1.5)
    return dsp.fade(dsp.normalize(up, -3.0), VOICE_RATE, 3.0, 15.0)


def effect_clip(name):
    buf = effects.build(name, EFFECT_RATE)
    return dsp.normalize(dsp.fade(buf, EFFECT_RATE, 1.0, 10.0), -3.0)


def write_clip(path_base, samples, rate, fmt):
    """Writes the clip as WAV or Ogg Vorbis; returns (file name, sample count)."""
    if fmt == 'wav':
        return os.path.basename(path_base) + '.wav', dsp.write_wav(path_base + '.wav', samples, rate)
    with tempfile.TemporaryDirectory() as workdir:
        wav = os.path.join(workdir, 'clip.wav')
        count = dsp.write_wav(wav, samples, rate)
        # -R: repeatable (fixed stream serial), -D: no dither; argument list, no shell
        subprocess.run(['sox', '-R', '-D', wav, '-C', str(OGG_QUALITY), path_base + '.ogg'], check=True)
    return os.path.basename(path_base) + '.ogg', count


def build_all(only):
    """Yields (name, samples, rate, kind) for every clip, or just the named ones."""
    want = (lambda n: n in only) if only else (lambda n: True)
    for name in effects.EFFECTS:
        if want(name):
            yield name, effect_clip(name), EFFECT_RATE, 'voice' if name == 'whistle' else 'effect'
    for plan in tracks.TRACKS:
        if want(plan['name']):
            yield plan['name'], music.render_track(plan, MUSIC_RATE), MUSIC_RATE, 'music'
    for name, fn in (('sting_win', tracks.win_events), ('sting_lose', tracks.lose_events)):
        if want(name):
            events, seconds = fn()
            yield name, music.render_sting(events, seconds, MUSIC_RATE, name), MUSIC_RATE, 'music'
    with tempfile.TemporaryDirectory() as workdir:
        for name, text in COUNTDOWN.items():
            if want(name):
                yield name, countdown_clip(text, workdir), VOICE_RATE, 'voice'


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default=os.path.join(root, 'assets', 'audio'))
    ap.add_argument('--format', choices=('ogg', 'wav'), default='ogg')
    ap.add_argument('--only', nargs='*', default=[])
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)

    index_path = os.path.join(args.out, 'clips.json')
    index = {}
    if args.only and os.path.exists(index_path):
        with open(index_path, encoding='utf-8') as f:
            index = json.load(f)
    for name, samples, rate, kind in build_all(set(args.only)):
        base = os.path.join(args.out, name)
        file, count = write_clip(base, samples, rate, args.format)
        other = base + ('.wav' if args.format == 'ogg' else '.ogg')
        if os.path.exists(other):
            os.remove(other)  # one file per clip
        index[name] = {'file': file, 'length': count / rate, 'kind': kind}
        print(f'{name:16s} {kind:6s} {count / rate:7.3f} s  peak {dsp.peak(samples):.3f}', flush=True)
    with open(index_path, 'w', encoding='utf-8') as f:
        json.dump(dict(sorted(index.items())), f, indent=2)
        f.write('\n')


if __name__ == '__main__':
    main()
