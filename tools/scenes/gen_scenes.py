#!/usr/bin/env python3
"""Writes every scene file of the game: the boot chain, menus and shop (gen_menu_scenes.py) and each level
(one module per level in levels/). The JSON files are committed; `make test` checks they match this output.

    python3 tools/scenes/gen_scenes.py                 # into assets/scenes
    python3 tools/scenes/gen_scenes.py --out DIR       # somewhere else (the check does this)
"""
import argparse
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_menu_scenes  # noqa: E402


def all_scenes():
    out = dict(gen_menu_scenes.scenes())
    for entry in sorted(os.listdir(os.path.join(HERE, "levels"))):
        name, ext = os.path.splitext(entry)
        if ext != ".py" or name in ("__init__", "common"):
            continue
        for scene_name, data in importlib.import_module("levels." + name).scenes().items():
            if scene_name in out:
                raise SystemExit("scene %r is written twice (levels/%s.py)" % (scene_name, name))
            out[scene_name] = data
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets", "scenes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, data in sorted(all_scenes().items()):
        with open(os.path.join(args.out, name + ".json"), "w") as f:
            f.write(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
