#!/usr/bin/env python3
"""Fails when a committed scene file differs from what its generator writes today (someone edited the
JSON by hand, or changed a generator without rerunning it). Hand-made scenes are listed below."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "assets", "scenes")
HAND_MADE = {"build.json", "Showcase.json"}


def main():
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(HERE, "gen_scenes.py"), "--out", out], check=True)
        generated = set(os.listdir(out))
        committed = set(os.listdir(SCENES)) - HAND_MADE
        problems = ["%s: committed, but no generator writes it" % f for f in sorted(committed - generated)]
        problems += ["%s: generated, but not committed" % f for f in sorted(generated - committed)]
        for f in sorted(generated & committed):
            with open(os.path.join(out, f)) as a, open(os.path.join(SCENES, f)) as b:
                if a.read() != b.read():
                    problems.append("%s: differs from its generator's output" % f)
    for p in problems:
        print("assets/scenes/" + p)
    if problems:
        print("run: python3 tools/scenes/gen_scenes.py")
        return 1
    print("every generated scene matches its generator")
    return 0


if __name__ == "__main__":
    sys.exit(main())
