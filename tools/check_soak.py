#!/usr/bin/env python3
"""Checks an autoplay soak's output: resident memory after the last cycle within 5 MB of after the first.

    check_soak.py OUTPUT

The autoplay itself fails (and says why) on lines the first cycle's log did not have.
"""

import re
import sys

LIMIT_MB = 5.0


def main(argv):
    text = open(argv[0], encoding="utf-8").read()
    m = re.search(r"resident memory ([\d.]+) MiB after cycle 1, ([\d.]+) MiB after cycle (\d+)", text)
    if not m:
        print("check_soak: no memory line in the output", file=sys.stderr)
        return 1
    first, last, cycles = float(m.group(1)), float(m.group(2)), int(m.group(3))
    grown = (last - first) * 1.048576  # MiB to MB
    print(f"soak: {cycles} cycles, resident {first:.1f} -> {last:.1f} MiB ({grown:+.2f} MB)")
    failed = False
    if abs(grown) > LIMIT_MB:
        print(f"check_soak: memory moved {grown:+.2f} MB, more than {LIMIT_MB} MB", file=sys.stderr)
        failed = True
    if "autoplay failed" in text:
        print("check_soak: the autoplay failed", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
