#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

    check_layers.py SRC --layer platform=platform --layer base=base --layer flow=flow,menus \
        --layer app=app [--header build_paths.h=app]

Layers are given bottom up; each names the top folders of SRC it owns. A file may include its
own layer and the layers below it. The build's include roots already reject most such includes;
this also covers headers no source file includes and includes written relative to the file
("../flow/x.h"). Every offence is printed as `path:line: ...`.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inl", ".c", ".cc", ".cpp")


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", help="the source folder")
    parser.add_argument("--layer", action="append", default=[], metavar="NAME=DIR,DIR",
                        help="a layer and its top folders, lowest layer first")
    parser.add_argument("--header", action="append", default=[], metavar="FILE=LAYER",
                        help="a generated header and the lowest layer that may include it")
    args = parser.parse_args(argv)
    if not args.layer:
        parser.error("no --layer given")
    return args


def split_pair(text, what):
    name, sep, value = text.partition("=")
    if not sep or not name or not value:
        raise SystemExit(f"check_layers: bad {what} '{text}' (want NAME=VALUE)")
    return name, value


class Layers:
    def __init__(self, layer_args, header_args):
        self.rank = {}    # layer name -> height, 0 at the bottom
        self.owner = {}   # top folder -> layer name
        for height, text in enumerate(layer_args):
            name, dirs = split_pair(text, "--layer")
            self.rank[name] = height
            for d in filter(None, dirs.split(",")):
                self.owner[d] = name
        self.headers = {}
        for text in header_args:
            header, layer = split_pair(text, "--header")
            if layer not in self.rank:
                raise SystemExit(f"check_layers: --header {text} names no layer")
            self.headers[header] = layer

    def of_path(self, rel):
        """The layer owning a path relative to the source folder, or None."""
        return self.owner.get(rel.split("/", 1)[0])


def included_layer(layers, src, including, kind, name):
    """(layer, None) for an include of the project, (None, None) for an outside library's,
    (None, why) for an include that leaves the source folder."""
    if kind == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
        if os.path.isfile(beside):
            rel = os.path.relpath(beside, src)
            if rel.startswith(".."):
                return None, "reaches outside the source folder"
            return layers.of_path(rel.replace(os.sep, "/")), None
    normal = os.path.normpath(name).replace(os.sep, "/")
    if normal in layers.headers:
        return layers.headers[normal], None
    return layers.of_path(normal), None


def check(src, layers):
    src = os.path.abspath(src)
    shown_root = os.path.dirname(src)
    offences = []
    for top in sorted(os.listdir(src)):
        if layers.of_path(top) is None:
            offences.append(f"{os.path.relpath(os.path.join(src, top), shown_root)}: belongs to no layer")
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file)
            own = layers.of_path(os.path.relpath(path, src).replace(os.sep, "/"))
            if own is None:
                continue
            shown = os.path.relpath(path, shown_root)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, name = match.groups()
                    target, why = included_layer(layers, src, path, kind, name)
                    spelled = f"#include {kind}{name}{'>' if kind == '<' else kind}"
                    if why:
                        offences.append(f"{shown}:{number}: {spelled}: {why}")
                    elif target is not None and layers.rank[target] > layers.rank[own]:
                        offences.append(f"{shown}:{number}: {spelled}: the {own} layer "
                                        f"includes the {target} layer above it")
    return offences


def main(argv):
    args = parse_args(argv)
    layers = Layers(args.layer, args.header)
    if not os.path.isdir(args.src):
        raise SystemExit(f"check_layers: {args.src} is not a folder")
    offences = check(args.src, layers)
    for offence in offences:
        print(offence)
    if offences:
        print(f"check_layers: {len(offences)} include(s) break the layers "
              f"({' < '.join(sorted(layers.rank, key=layers.rank.get))})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
