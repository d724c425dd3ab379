"""The site in a real browser: it loads and draws the menu, the bots win the ten slots with the desktop's
lines for the same seed, touch starts the red-light level and moves the player, and a second visit in the same
profile finds the first visit's coins. Usage: web_test.py SITE_DIR DESKTOP_BINARY [--shots DIR]; web_test.py SITE_DIR --figures"""
import argparse
import functools
import gzip
import json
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


LEVELS = ["RedLight", "Arena", "TugOfWar", "GlassBridge", "Dalgona", "Marbles", "FinalFight", "GlassBridgeLong",
          "MarblesFar", "RedLightDusk"]


def figures(site, seconds=5.0):
    """Reported, not checked: the site's size, the first frame's time, frames per second in each level."""
    names = ["index.html", "chalkline.js", "chalkline.wasm", "chalkline.data", "settings.json"]
    sizes = {n: len(gzip.compress(open(os.path.join(site, n), "rb").read(), 9)) for n in names}
    print("site, gzip -9: " + ", ".join(f"{n} {v / 1e6:.2f} MB" for n, v in sizes.items()) +
          f"; total {sum(sizes.values()) / 1e6:.2f} MB")
    server, url = serve(site)
    b = Browser(None, W, H)
    try:
        for level in LEVELS:
            b.open(url + "?scene=" + level, W, H)
            first = b.wait_for("window.chalkline && chalkline.firstFrame", 30)
            time.sleep(1.0)
            f0, t0 = b.eval("chalkline.frames"), time.monotonic()
            time.sleep(seconds)
            f1, t1 = b.eval("chalkline.frames"), time.monotonic()
            print(f"{level:16} first frame {first or 0:6.0f} ms   {(f1 - f0) / (t1 - t0):5.1f} fps at {W} x {H}",
                  flush=True)
            b.call("Target.closeTarget", targetId=b.target)
    finally:
        b.close()
        server.shutdown()
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("desktop", nargs="?")
    ap.add_argument("--shots", default="")
    ap.add_argument("--figures", action="store_true", help="print the figures instead of testing")
    args = ap.parse_args()
    if args.figures:
        return figures(args.site)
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

        # touch, as a phone plays: OK on the privacy notice, PLAY, PLAY on the character, TAP TO START, then a
        # finger on the joystick pushed up while a second finger taps elsewhere
        def tap(x, y, finger=1, hold=0.15):
            b.touch("touchStart", [(x, y, finger)])
            time.sleep(hold)
            b.touch("touchEnd", [])

        def answer(command):
            return b.eval(f"chalkline.command({command!r})") or ""

        def dump():
            try:
                return json.loads(answer("dump"))
            except ValueError:
                return {}

        def tap_until(x, y, done, timeout=40):
            # tap where the player sees the button until the game shows it took (a panel still opening, a
            # scene still loading lets a tap pass)
            end = time.monotonic() + timeout
            while time.monotonic() < end:
                tap(x, y)
                for _ in range(6):
                    time.sleep(0.25)
                    if done():
                        return True
            return False

        b.wait_for("window.chalkline && chalkline.command", 30)
        ok = tap_until(270, 608, lambda: str(dump().get("prefs", {}).get("PrivacyPolicy")) == "1")  # OK
        # the welcome ad closes itself; PLAY, then PLAY under the character
        ok = ok and tap_until(270, 455, lambda: dump().get("scene") == "CharacterSelection", 60)
        ok = ok and tap_until(270, 675, lambda: dump().get("scene") == "RedLight")
        check(ok, "touch reaches the red-light level")
        # TAP TO START; the doll's intro, then the first-time guide, dismissed by a tap anywhere
        ok = tap_until(270, 695, lambda: '"active":false' in answer("get UiManager.startpanel"), 20)
        time.sleep(9.0)
        shown = ok and tap_until(270, 400, lambda: '"active":true' in answer("get Joystick.transform"), 20)
        check(shown, "the joystick shows once the level starts")
        # its rectangle in the 1080 x 1920 reference screen (origin top left), to the page's pixels
        rect = json.loads(answer("get Joystick.transform") or "{}").get("rect", [340, 1400, 400, 400])
        cx, cy = (rect[0] + rect[2] / 2) * W / 1080, (rect[1] + rect[3] / 2) * H / 1920
        before = answer("get PlayerController.transform")
        b.touch("touchStart", [(cx, cy, 1)])
        for step in range(1, 9):
            b.touch("touchMove", [(cx, cy - 10 * step, 1)])
            time.sleep(0.05)
        # a second finger lands and lifts away from the stick: the first keeps it
        b.touch("touchStart", [(cx, cy - 80, 1), (W - 60, H / 3, 2)])
        time.sleep(0.1)
        b.touch("touchEnd", [(cx, cy - 80, 1)])
        time.sleep(1.2)
        after = answer("get PlayerController.transform")
        b.touch("touchEnd", [])
        with open(os.path.join(shots, "red_light_touch.png"), "wb") as f:
            f.write(b.screenshot())
        check(before.startswith("{") and after.startswith("{") and before != after,
              f"a finger on the joystick moves the player ({before[:80]} -> {after[:80]})")

        # two fingers in a fight: one pushes the stick, the other taps KICK; both take
        b.call("Target.closeTarget", targetId=b.target)
        b.open(url + "?scene=Arena", W, H)
        b.wait_for("window.chalkline && chalkline.command && chalkline.frames > 2", 30)
        answer("ads off")
        answer("press UiManager.btnstart2")
        time.sleep(6.0)  # 3-2-1-GO
        answer("press UiManager.offlevel2Guide")
        stick_shown = b.wait_for("chalkline.command('get Joystick.transform').includes('\"active\":true')", 10)
        rect = json.loads(answer("get Joystick.transform") or "{}").get("rect", [0, 0, 0, 0])
        sx, sy = (rect[0] + rect[2] / 2) * W / 1080, (rect[1] + rect[3] / 2) * H / 1920
        kx, ky = 870 * W / 1080, 1630 * H / 1920  # the KICK button's centre in the reference screen
        moved_from = answer("get Drav_L2_PlayerCont.transform")
        b.touch("touchStart", [(sx, sy, 1)])
        for step in range(1, 9):
            b.touch("touchMove", [(sx, sy - 10 * step, 1)])
            time.sleep(0.05)
        b.touch("touchStart", [(sx, sy - 80, 1), (kx, ky, 2)])
        time.sleep(0.2)
        b.touch("touchEnd", [])
        time.sleep(0.3)
        moved_to = answer("get Drav_L2_PlayerCont.transform")
        kicked = answer("get Drav_L2_PlayerCont.stay")
        check(bool(stick_shown) and moved_from != moved_to and kicked == "true",
              f"one finger moves the fighter while another taps KICK (kicking: {kicked})")

        # the store outlives the page: the wallet written in this visit, saved as the app goes to the
        # background, is there on the next visit in the same profile
        def prefs():
            try:
                return json.loads(answer("dump")).get("prefs", {})
            except ValueError:
                return {}

        coins = int(prefs().get("PlayerCoins", 0)) + 120
        answer(f"pref PlayerCoins {coins}")
        answer("app background")
        answer("app foreground")
        time.sleep(2.0)  # IndexedDB writes behind the page
        b.call("Target.closeTarget", targetId=b.target)
        b.open(url, W, H)
        b.wait_for("window.chalkline && chalkline.command && chalkline.frames > 2", 30)
        again = prefs()
        check(int(again.get("PlayerCoins", -1)) == coins,
              f"a second visit finds the first's {coins} coins (it finds {again.get('PlayerCoins')})")
        b.call("Target.closeTarget", targetId=b.target)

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
