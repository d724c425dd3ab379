#!/usr/bin/env python3
"""Draws the game's icon, a chalk ring and finish line on a slate board, as PNGs in the hicolor sizes.

Standard library only, deterministic (same bytes every run).

    python3 tools/gen_icon.py --out DIR [--sizes 16 32 ...]   # writes DIR/<n>x<n>/apps/chalkline.png
"""
import argparse
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)

BOARD = (0x2c, 0x4a, 0x3f)
BOARD_LOW = (0x1f, 0x36, 0x2e)
RIM = (0xb0, 0x83, 0x52)
CHALK = (0xf6, 0xf1, 0xe8)
PINK = (0xff, 0x5c, 0x9a)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def segment(x, y, ax, ay, bx, by):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t)


def cover(d, px):
    """Coverage of a pixel by a shape at signed distance d (in icon units; px = one pixel)."""
    return max(0.0, min(1.0, 0.5 - d / px))


def over(dst, colour, a):
    return tuple(d + (c - d) * a for d, c in zip(dst, colour))


def pixel(x, y, px):
    """RGBA of the icon at (x, y) in 0..1, y down."""
    outer = rounded_box(x, y, 0.5, 0.5, 0.46, 0.46, 0.16)
    alpha = cover(outer, px)
    if alpha <= 0.0:
        return (0, 0, 0, 0)
    rgb = RIM
    inner = rounded_box(x, y, 0.5, 0.5, 0.40, 0.40, 0.11)
    board = tuple(lo + (hi - lo) * (1.0 - y) for lo, hi in zip(BOARD_LOW, BOARD))
    rgb = over(rgb, board, cover(inner, px))
    # small icons get bolder strokes so they survive the scale
    bold = 1.0 + max(0.0, min(0.5, (px * 48 - 1) * 0.25))
    ring = abs(math.hypot(x - 0.5, y - 0.43) - 0.19) - 0.045 * bold
    rgb = over(rgb, PINK, cover(ring, px))
    line = segment(x, y, 0.22, 0.76, 0.78, 0.76) - 0.032 * bold
    rgb = over(rgb, CHALK, cover(line, px) * 0.95)
    return tuple(int(round(c)) for c in rgb) + (int(round(alpha * 255)),)


def png(size):
    px = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            row.extend(pixel((i + 0.5) * px, (j + 0.5) * px, px))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) +
            chunk(b'IEND', b''))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', required=True)
    ap.add_argument('--sizes', nargs='*', type=int, default=list(SIZES))
    args = ap.parse_args()
    for size in args.sizes:
        folder = os.path.join(args.out, f'{size}x{size}', 'apps')
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, 'chalkline.png'), 'wb') as f:
            f.write(png(size))


if __name__ == '__main__':
    main()
