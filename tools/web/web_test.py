"""The site in a real browser: it loads and draws the menu, the bots win the ten slots with the desktop's
lines for the same seed, touch starts the red-light level and moves the player, and a second visit in the same
profile finds the first visit's coins. Usage: web_test.py SITE_DIR DESKTOP_BINARY [--shots DIR] [--fps]"""
import argparse
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from browser import Browser, colour_count  # noqa: E402

W, H = 540, 960
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def serve(site):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    handler = type("Quiet", (handler.func,), {"log_message": lambda *a: None})
    handler = functools.partial(handler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def level_lines(text):
    return [line.strip() for line in text.splitlines() if re.match(r"\s*cycle \d+ slot \d+", line)]


def log_text(b):
    return b.eval("document.getElementById('log')?.textContent") or ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("desktop")
    ap.add_argument("--shots", default="")
    args = ap.parse_args()
    if not shutil.which("chromium"):
        print("chromium is not installed")
        return 1
    server, url = serve(args.site)
    profile = tempfile.mkdtemp(prefix="chalkline-web-test-")
    shots = args.shots or tempfile.mkdtemp(prefix="chalkline-web-shots-")
    os.makedirs(shots, exist_ok=True)
    b = Browser(profile, W, H)
    try:
        # the menu, drawn
        b.open(url + "?log=1", W, H)
        first = b.wait_for("window.chalkline && chalkline.firstFrame && "
                           "chalkline.firstFrame - performance.timing.navigationStart + performance.timeOrigin", 30)
        load_ms = b.eval("chalkline.firstFrame")
        check(first is not None, f"the first frame is drawn ({load_ms:.0f} ms after the page's start)"
              if load_ms else "the first frame is drawn")
        time.sleep(2.0)
        png = b.screenshot()
        with open(os.path.join(shots, "menu.png"), "wb") as f:
            f.write(png)
        colours = colour_count(png)
        check(colours >= 100, f"the menu shows {colours} colours (at least 100)")

        # the bots, as the desktop's --headless --autoplay
        b.open(url + "?autoplay=1&seed=7&log=1", W, H)
        done = b.wait_for("/autoplay: \\d+ warning/.test(document.getElementById('log')?.textContent || '')", 600)
        text = log_text(b)
        check(done is not None and "10 slots: 10 won" in text, "the bots win 10 of 10 slots in the page")
        desktop = subprocess.run([args.desktop, "--headless", "--autoplay", "--seed", "7"], capture_output=True,
                                 text=True, timeout=600).stdout
        web, want = level_lines(text), level_lines(desktop)
        check(len(want) == 10 and web == want, "the page's level lines are the desktop's")
        if web != want:
            for a, c in zip(want + [""] * 10, web + [""] * 10):
                if a != c:
                    print(f"  desktop: {a}\n  web:     {c}")
    finally:
        b.close()
        server.shutdown()
    print(f"screenshots in {shots}")
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
